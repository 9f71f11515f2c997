#include "core/IniSettings.h"
#include "core/DecimalText.h"

int IniSettings::asInt(const juce::String& value)
{
    return readDecimalInt(value);
}

juce::String IniSettings::toText(const juce::StringArray& values)
{
    juce::String text;
    for (auto& v : values)
        text << "^|" << v << "|^";
    return text;
}

juce::StringArray IniSettings::tokens(const juce::String& text)
{
    juce::StringArray found;
    if (text.length() < 6) return found;
    int from = 0;
    for (;;)
    {
        const int a = text.indexOf(from, "^|");
        const int b = text.indexOf(from, "|^");
        if (a < 0 || b < 1) break;
        found.add(b > a + 2 ? text.substring(a + 2, b) : juce::String());
        from = b + 1;
    }
    return found;
}

void IniSettings::setDefaults()
{
    const juce::ScopedLock sl(lock);
    list.clearQuick();
    list.add("1.0.0 - 0 0 0");
    for (int i = 0; i < 3; ++i)
        list.add("-1");
    list.addArray({"100", "0", "", "", "1"});
    while (list.size() < SettingsAt::kCount)
        list.add("0");
    list.set(SettingsAt::kProgramChangeByAutomation, "1");
}

bool IniSettings::takeText(const juce::String& text)
{
    const auto found = tokens(text);
    if (found.size() < 3) return false;
    const juce::ScopedLock sl(lock);
    list.clearQuick();
    for (int i = 0; i < juce::jmin((int)SettingsAt::kCount, found.size()); ++i)
        list.add(found[i]);
    return true;
}

void IniSettings::fillPositions()
{
    const juce::ScopedLock sl(lock);
    while (list.size() < SettingsAt::kCount)
        list.add("0");
}

void IniSettings::appendExtraEntries()
{
    const juce::ScopedLock sl(lock);
    for (int i = 0; i < kExtraEntries; ++i)
        list.add("0");
}

juce::String IniSettings::text() const
{
    return toText(values());
}

int IniSettings::getInt(int position) const
{
    const juce::ScopedLock sl(lock);
    return asInt(list[position]);
}

void IniSettings::set(SettingsPosition position, const juce::String& value)
{
    const juce::ScopedLock sl(lock);
    // A short list is filled up to the position, so the value lands where it is read.
    while (list.size() <= position)
        list.add("0");
    list.set(position, value);
}

juce::StringArray IniSettings::values() const
{
    const juce::ScopedLock sl(lock);
    return list;
}
