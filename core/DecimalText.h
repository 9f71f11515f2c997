#pragma once
#include <juce_core/juce_core.h>
#include <climits>

// A decimal integer read the way atoi reads it: leading blanks and one sign are allowed,
// reading stops at the first non-digit, a text without digits reads as 0, and a number
// beyond int saturates.
inline int readDecimalInt(const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    while (!p.isEmpty() && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    long long v = 0;
    while (*p >= '0' && *p <= '9')
    {
        v = juce::jmin(v * 10 + (*p - '0'), (long long)INT_MAX + 1);
        ++p;
    }
    if (negative) v = -v;
    return (int)juce::jlimit((long long)INT_MIN, (long long)INT_MAX, v);
}
