#include "widgets/PopupList.h"
#include "objects/ParDes.h"

namespace
{
// Message thread only, like every list.
PopupList::Shower& installedShower()
{
    static PopupList::Shower shower;
    return shower;
}
} // namespace

void PopupList::show(juce::PopupMenu menu, juce::Component* target, Answer answer)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto& shower = installedShower())
    {
        shower(menu, std::move(answer));
        return;
    }
    // The look must outlive the shown list: the answer's function holds it, and lets go of it
    // only after the list's window has gone.
    std::shared_ptr<juce::LookAndFeel> look(ParDes::setLAF());
    menu.setLookAndFeel(look.get());
    auto options = juce::PopupMenu::Options().withMousePosition();
    if (target != nullptr) options = options.withTargetComponent(target).withMousePosition();
    menu.showMenuAsync(options,
                       [look, answer = std::move(answer)](int chosen) mutable
                       {
                           if (answer) answer(chosen);
                           juce::MessageManager::callAsync([look]() {});
                       });
}

PopupList::ScopedShower::ScopedShower(Shower shower) : previous(std::move(installedShower()))
{
    installedShower() = std::move(shower);
}

PopupList::ScopedShower::~ScopedShower()
{
    installedShower() = std::move(previous);
}
