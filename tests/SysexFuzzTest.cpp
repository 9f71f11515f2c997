// Seeded mutation runs (support/MutationRun.h) of the dispatcher and the 7-bit unpacker.
#include "support/EngineProbe.h"
#include "support/Bytes.h"
#include "support/MutationRun.h"
#include "support/TempHome.h"
#include "support/BankImages.h"
#include "support/InstrumentEmulator.h"
#include "core/MidiCntrState.h"
#include "objects/ObjectTransfer.h"
#include "objects/qelclass.h"
#include <cstdlib>

using mutation::envInt;

// Each mutated input goes into the engine's SysEx receiver. The object transfer is open on every
// fourth iteration (i = 3, 7, 11, ...) and closed on the rest, so both receive paths get the same
// kind of input. An iteration fails when master part 0 or 3 ends up shorter than its minimum, or
// when the multi common block ends up longer than blockBytes.
TEST(SysexFuzz, Dispatcher)
{
    TempHome home;
    MidiCntrState engine;
    // Loads a bank image under 138 holding one program at slot 5, so mutated messages can address
    // an object that exists.
    engine.rl6().programStore().bank.LoadImage(
        138, BankImages::image(138, {{5, BankImages::program("Five", 1, 1, {{1, 74, "Cut"}}, {})}}));
    ObjectTransfer transfer(engine);
    MUTATION_RUN("dispatcher", envInt("TRELON_FUZZ_ITERATIONS", 20000),
                 [&](const Bytes& input, int i)
                 {
                     if ((i & 3) == 3)
                         transfer.open();
                     else
                         transfer.close();
                     engine.MIDIExclRec(juce::Array<unsigned char>(input.data(), (int)input.size()));
                     // Parts read at fixed offsets are never replaced by shorter ones.
                     if (EngineProbe::masterPart(engine.rl6().masterObject(), 0).getSize() <
                         (size_t)ObjMasterClass::part0MinBytes)
                         return false;
                     if (EngineProbe::masterPart(engine.rl6().masterObject(), 3).getSize() <
                         (size_t)ObjMasterClass::part3MinBytes)
                         return false;
                     // The common block has an upper bound instead: it must never grow past
                     // blockBytes.
                     if (engine.rl6().multiEdit().common.getCommon().getSize() >
                         (size_t)subObjMltCommon::blockBytes)
                         return false;
                     return true;
                 });
    // Left open, the transfer from the last iteration would still be active when the queues are
    // drained below.
    transfer.close();
    // Keep the queues from growing across the run.
    juce::Array<juce::uint32> a;
    engine.takeMidiEvents(a);
    // Posted messages must be processed before the test ends, while the engine and the temporary
    // home still exist.
    EXPECT_TRUE(waitForPostedMessages());
}

// Checks the unpacker on arbitrary bytes, with twice the dispatcher's iteration count. It checks
// the output length by formula, compares the result with the emulator's unpacker when every septet
// is a valid data byte, and packs whole groups back to compare with the input.
TEST(SysexFuzz, Unpacker)
{
    MUTATION_RUN(
        "unpack", envInt("TRELON_FUZZ_ITERATIONS", 20000) * 2,
        [&](const Bytes& input, int)
        {
            auto block = juce::MemoryBlock(input.data(), input.size());
            const auto out = qelclass::DATA_UN_PACK(block);
            size_t n = input.size();
            // A closing F7 is not data, so only the bytes before it count.
            if (n > 0 && input[n - 1] == 0xF7) --n;
            // Eight septets make seven bytes, and a leftover of r septets makes r - 1 bytes, or
            // none when r is 1. For n = 11 that is 7 * 1 + (3 - 1) = 9.
            const size_t expected = 7 * (n / 8) + (n % 8 >= 2 ? n % 8 - 1 : 0);
            if (out.getSize() != expected) return false;
            Bytes septets(input.begin(), input.begin() + (long)n);
            bool sevenBit = true;
            for (auto& s : septets)
            {
                // sevenBit records whether the input was already valid SysEx data. The masked copy
                // is what the repack below must reproduce.
                sevenBit = sevenBit && s < 0x80;
                s &= 0x7F;
            }
            // Agrees with the independent unpacker on SysEx data bytes.
            if (sevenBit && InstrumentEmulator::unpack(septets) !=
                                Bytes(static_cast<const juce::uint8*>(out.getData()),
                                      static_cast<const juce::uint8*>(out.getData()) + out.getSize()))
                return false;
            // Whole groups pack back to the same septets.
            if (n % 8 == 0 && n > 0)
            {
                // Only whole groups are checked, because a single leftover septet unpacks to
                // nothing and could not come back.
                const auto again = qelclass::DATA_PACK(out);
                if (again.getSize() != n || (n > 0 && std::memcmp(again.getData(), septets.data(), n) != 0))
                    return false;
            }
            return true;
        });
}
