/*
 * Storage for the shared hooks; each starts as an empty std::function.
 */
#include "widgets/WidgetServices.h"

WidgetServices::ValueText WidgetServices::valueText;
WidgetServices::ValueMenu WidgetServices::valueMenu;
WidgetServices::EditParameter WidgetServices::editParameter;
