#include "panels/kontrols.h"

kontrols::kontrols(TrelonAudioProcessor* p) : processor(p) {}

kontrols::~kontrols() = default;

void kontrols::ChangeChannel(int c)
{
    channel = c;
}

void kontrols::SetPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

void kontrols::Get_GUI() {}
void kontrols::Kontrol_Change(int, int) {}
void kontrols::Wheel_Md_Change(int, int) {}
void kontrols::Wheel_Pb_Change(int, int) {}
