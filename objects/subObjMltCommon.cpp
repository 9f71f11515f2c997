/*
 * Holds the setup's common block in an EditDataClass and reads values from it by parameter id.
 * Every read and write goes through the holder's withData and modify accessors.
 */
#include "objects/subObjMltCommon.h"
#include "objects/ObjBytes.h"

void subObjMltCommon::setCommon(const juce::MemoryBlock& block)
{
    common.setData(block);
}

void subObjMltCommon::writeBytes(int position, const void* data, int n)
{
    common.modify(
        [&](juce::MemoryBlock& block)
        {
            auto* src = static_cast<const juce::uint8*>(data);
            for (int i = 0; i < n; ++i)
            {
                // This is computed in 64 bits so that a large position plus i cannot overflow int;
                // negative positions are skipped the same way as positions past the end.
                const auto p = (juce::int64)position + i;
                if (p >= 0 && p < (juce::int64)block.getSize())
                    static_cast<juce::uint8*>(block.getData())[p] = src[i];
            }
        });
}

int subObjMltCommon::zoneCount() const
{
    return common.withData([](const juce::MemoryBlock& b) { return ObjBytes(b).u8(zoneCountOffset); });
}

int subObjMltCommon::r_MULTI_PAR_VALUE_fx(int id) const
{
    return common.withData(
        [id](const juce::MemoryBlock& block)
        {
            const ObjBytes b(block);
            // Ids 3000 to 3015 index two 16-byte tables. Id 3003 reads bytes 73 and 89 and gives
            // their sum, or 0 when byte 73 is 0.
            if (id >= 3000 && id <= 3015)
            {
                const int k = id - 3000;
                return b.u8(70 + k) != 0 ? b.u8(70 + k) + b.u8(86 + k) : 0;
            }
            // These ranges step two bytes per id: id 3102 reads byte 203, and id 3301 reads the
            // signed 16-bit word at 104.
            if (id >= 3100 && id <= 3115) return b.u8(199 + 2 * (id - 3100));
            if (id >= 3200 && id <= 3215) return b.u8(231 + 2 * (id - 3200));
            if (id >= 3300 && id <= 3315) return b.s16(102 + 2 * (id - 3300));
            if (id >= 3400 && id <= 3415) return b.s16(134 + 2 * (id - 3400));
            // Ids outside the ranges above (3162 lies past 3115) are matched one by one; any other
            // id reads as 0.
            switch (id)
            {
            case 3162:
                return b.s16(294);
            case 3164:
                return b.s16(296);
            case 3167:
                return b.u8(301);
            case 3171:
                return b.u8(307);
            case 3173:
                return b.u8(309);
            case 3174:
                return b.u8(312);
            case 3175:
                return b.u8(313);
            default:
                return 0;
            }
        });
}
