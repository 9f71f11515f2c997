#include "InputChecks.h"
#include "core/DataFileRead.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "library/LibClass.h"
#include "library/Plugin_File.h"
#include "library/QelFileLib.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjectTransfer.h"
#include "objects/RL6Class.h"
#include "support/DeviceBytes.h"

#include <cstring>
#include <functional>
#include <optional>
#include "core/IniSettings.h"
#include "core/DataFiles.h"
#include "support/EngineProbe.h"
#include "support/WidgetEvents.h"

namespace InputChecks
{
namespace
{
juce::MemoryBlock blockOf(const juce::uint8* data, size_t size)
{
    return size > 0 ? juce::MemoryBlock(data, size) : juce::MemoryBlock();
}

// Compared by bytes: an empty block has no buffer to hand to MemoryBlock's ==.
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

bool writeInput(const juce::File& file, const juce::uint8* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    return file.replaceWithData(data, size);
}

// What the engine keeps for the editor and the host between inputs, dropped.
void drain(MidiCntrState& engine)
{
    juce::Array<juce::uint32> midi;
    engine.takeMidiEvents(midi);
    juce::Array<juce::uint64> events;
    engine.takeEvents(events);
    juce::Array<int> rows, values;
    juce::Array<bool> stored;
    engine.takeAutoParChanges(rows, values, stored);
    engine.clearHostBound();
}

// --- settings file: read, written, read again gives the same values -----------------------
class SettingsFile : public Check
{
public:
    explicit SettingsFile(TrelonAudioProcessor& p) : engine(p.engine()) {}

    std::string run(const juce::uint8* data, size_t size) override
    {
        // The tokens alone: written again, they read back the same.
        const auto tokens = IniSettings::tokens(DataFileRead::decodeText(data, size));
        if (tokens.size() >= 3 && IniSettings::tokens(MidiCntrState::ArrayToString(tokens)) != tokens)
            return "the settings' tokens written again read back otherwise";

        const auto file = FileMan::SettingsFile();
        if (!writeInput(file, data, size)) return {};
        engine.ReadWriteIni(0);
        const auto first = EngineProbe::settings(engine).values();
        if (first.size() < SettingsAt::kCount) return "fewer settings than the engine reads";
        const bool taken = (juce::int64)size <= IniSettings::kMaxFileBytes && tokens.size() >= 3;
        if (taken && first[0] != tokens[0]) return "the first setting is not the file's first token";

        engine.ReadWriteIni(1);
        engine.ReadWriteIni(0);
        // The file is written with "\r\n" line ends, so a value's lone "\n" comes back as "\r\n".
        auto expected = first;
        for (auto& v : expected)
            v = v.replace("\r\n", "\n").replace("\n", "\r\n");
        if (EngineProbe::settings(engine).values() != expected)
            return "the settings written and read again differ";
        return {};
    }

private:
    MidiCntrState& engine;
};

// --- ports file: the names read, written and read again ------------------------------------
class PortsFile : public Check
{
public:
    explicit PortsFile(TrelonAudioProcessor& p) : engine(p.engine()) {}

    std::string run(const juce::uint8* data, size_t size) override
    {
        const auto file = FileMan::MidiPortsFile();
        for (int i = 0; i < 3; ++i)
            engine.setPortName(i, MidiCntrState::kNoPortName);
        if (!writeInput(file, data, size)) return {};
        engine.ReadWritePorts(0);
        const auto first = EngineProbe::portNames(engine);
        engine.ReadWritePorts(1);
        // Names no file holds, so a refused file shows.
        engine.setPortName(0, "unread input");
        engine.setPortName(1, "unread output");
        engine.ReadWritePorts(0);
        const auto again = EngineProbe::portNames(engine);
        constexpr juce::juce_wchar kEndOfFirstName = 0x0f;
        for (int i = 0; i < 2; ++i)
        {
            if (again[i] == first[i]) continue;
            // A name the file cannot carry comes back as no port: an empty first name, or a
            // name holding the end of the name before it.
            const bool carried =
                !(i == 0 && first[i].isEmpty()) && !(i == 1 && first[i].containsChar(kEndOfFirstName));
            if (carried || again[i] != MidiCntrState::kNoPortName)
                return "port name " + std::to_string(i) + " written and read again differs";
        }
        return {};
    }

private:
    MidiCntrState& engine;
};

// --- bank images: the data files of programs, setups and FX chains --------------------------
class BankImages : public Check
{
public:
    explicit BankImages(TrelonAudioProcessor& p) : engine(p.engine()) {}

    std::string run(const juce::uint8* data, size_t size) override
    {
        const auto input = blockOf(data, size);
        // The image alone in a bank: taken unchanged, every record inside it.
        for (const int type : {(int)kObjProgram, (int)kObjSetup, (int)kObjFXChain})
        {
            holder.LoadImage(type, input);
            if (!sameBytes(EngineProbe::image(holder), input)) return "the image is not taken unchanged";
            if (auto why = checkRecords(holder, size); !why.empty()) return why;
        }
        // Through the data files as the engine loads them at start-up; what it writes at
        // shutdown loads again to the same bank. (An input with no tag of the type gives the
        // factory bank, the same every time.)
        auto& model = engine.rl6();
        for (const int type : {(int)kObjProgram, (int)kObjSetup, (int)kObjFXChain})
        {
            if (!DataMBHolderClass::holdsTagsOf(type, input)) continue;
            const auto file = RL6Class::dataFileFor(type);
            if (!writeInput(file, data, size)) continue;
            model.Preload_Factory_Objects(type);
            auto& bank = model.storeFor(type)->bank;
            const auto image = EngineProbe::image(bank);
            if (auto why = checkRecords(bank, image.getSize()); !why.empty()) return why;
            if (!engine.dataFiles().writeIfChanged(file, image)) continue;
            model.Preload_Factory_Objects(type);
            if (!sameBytes(EngineProbe::image(bank), image))
                return "a bank image written and read again differs";
        }
        return {};
    }

private:
    static std::string checkRecords(const DataMBHolderClass& bank, size_t imageSize)
    {
        auto ids = bank.PopulateBanks(DataMBHolderClass::kListBank, 0);
        ids.addArray(bank.PopulateBanks(DataMBHolderClass::kListBank, 1));
        ids.addArray({-1, 0, 1, EngineProbe::slotCount(bank), EngineProbe::slotCount(bank) + 1});
        for (const int id : ids)
        {
            const auto m = bank.measure(id);
            if (m.length > 0 && (m.start < 0 || (size_t)m.start + (size_t)m.length > imageSize))
                return "a record lies outside the image";
            if (bank.GetItem(id).getSize() > imageSize) return "a record is larger than the image";
            if (bank.GetObjName(id).length() > 20) return "a name is longer than its field";
            bank.GetCategory_M(id);
            bank.categoryOf(id);
            bank.subcategoryOf(id);
        }
        // The browser's category list, once: each list walks every slot.
        bank.PopulateBanks(DataMBHolderClass::kListCategory, bank.categoryOf(ids.getFirst()));
        return {};
    }

    MidiCntrState& engine;
    DataMBHolderClass holder;
};

// --- arrangement bank file: the bank taken whole or not at all, written and read again ------
class ArrangementBankFile : public Check
{
public:
    explicit ArrangementBankFile(TrelonAudioProcessor& p) : processor(p)
    {
        auto& bank = processor.engine().plugBank();
        bank.buildDefaultBank();
        defaultBank = EngineProbe::records(bank);
    }

    std::string run(const juce::uint8* data, size_t size) override
    {
        const auto file = FileMan::Arrangement_FXP_BANK();
        auto& bank = processor.engine().plugBank();
        if (!writeInput(file, data, size)) return {};
        processor.loadArrangementBankFile();
        // A whole bank with this plug-in's marker is taken; anything else gives the default
        // bank. The bank never changes size.
        const bool whole =
            size >= (size_t)TrelonAudioProcessor::kBankChunkSize &&
            (juce::int64)size <= TrelonAudioProcessor::kMaxBankFileBytes &&
            std::memcmp(data, StateChunk::kBankMarker, (size_t)StateChunk::kBankMarkerSize) == 0;
        if (EngineProbe::records(bank).getSize() != defaultBank.getSize()) return "the bank changed size";
        if (!whole && !sameBytes(EngineProbe::records(bank), defaultBank))
            return "a bank file not whole gave no default bank";
        if (whole && std::memcmp(EngineProbe::records(bank).getData(), data + StateChunk::kBankHead,
                                 EngineProbe::records(bank).getSize()) != 0)
            return "a whole bank file is not the bank";

        const auto loaded = EngineProbe::records(bank);
        processor.writeArrangementFiles();
        bank.buildDefaultBank();
        processor.loadArrangementBankFile();
        if (!sameBytes(EngineProbe::records(bank), loaded)) return "the bank written and read again differs";
        return {};
    }

private:
    TrelonAudioProcessor& processor;
    juce::MemoryBlock defaultBank;
};

// --- library file: read, shown with each item previewed, written back -----------------------
class LibraryFile : public Check
{
public:
    explicit LibraryFile(TrelonAudioProcessor& p) : processor(p) {}

    std::string run(const juce::uint8* data, size_t size) override
    {
        const auto parsed = QelFileLib::parse(data, size);
        {
            // What is taken lies within the input and within the limits; a whole library is
            // all of its bytes.
            size_t taken = QelFileLib::kLengthBytes;
            for (const auto& item : parsed.items)
                taken += QelFileLib::kLengthBytes + item.getSize();
            if (!parsed.items.empty() && taken > size) return "a library takes more than its bytes";
            if ((juce::int64)parsed.items.size() > QelFileLib::kMaxItems)
                return "a library holds too many items";
            if (parsed.whole && taken != size) return "a whole library leaves bytes unread";
            // Built again, it is a whole library of the same items.
            const auto again = QelFileLib::parse(QelFileLib::build(parsed.items));
            if (!again.whole || again.items.size() != parsed.items.size())
                return "a library built again differs";
            for (size_t k = 0; k < parsed.items.size(); ++k)
                if (!sameBytes(again.items[k], parsed.items[k])) return "a library item built again differs";
        }

        // The library page on the file: every item it could read gives a name, a chunk and a
        // preview.
        const auto file = FileMan::ObjectLib();
        if (!writeInput(file, data, size)) return {};
        // An empty input leaves no file: the built-in library shows.
        const bool onDisk = file.existsAsFile();
        const auto aside = DataFileRead::asideFileFor(file);
        aside.deleteFile();
        std::vector<juce::MemoryBlock> shown;
        {
            LibClass page(&processor, file);
            auto& list = page.list();
            // A file too large is not read.
            if (onDisk && size <= (size_t)QelFileLib::kMaxFileBytes &&
                list.rowCount() != (int)parsed.items.size())
                return "the list does not show every item it could read";
            for (int k = 0; k < list.numItems(); ++k)
            {
                auto* item = list.item(k);
                const auto bytes = item->data().getSize();
                const auto chunk = bytes > (size_t)LibObj::kHeaderBytes ? bytes - LibObj::kHeaderBytes : 0;
                if (item->NAME().length() > LibObj::kNameBytes || item->get_DATA().getSize() != chunk)
                    return "an item's name or chunk is out of its bounds";
                shown.push_back(item->data());
                if (k >= kPreviewedItems) continue;
                press(list, 50, k * QelFile::kRowHeight + 5); // the row picked as a click picks it
                page.Function_Preview();
                if (page.preview().isVisible() && page.preview().itemName() != item->NAME())
                    return "the preview shows another item";
            }
        }
        // Closing the page writes what it showed; a file it could not read whole is kept aside.
        if (!shown.empty())
        {
            juce::MemoryBlock written;
            file.loadFileAsData(written);
            const auto items = QelFileLib::parse(written);
            if (!items.whole || items.items.size() != shown.size()) return "the library written back differs";
            for (size_t k = 0; k < shown.size(); ++k)
                if (!sameBytes(items.items[k], shown[k])) return "a library item written back differs";
            if (onDisk && !parsed.whole)
            {
                juce::MemoryBlock kept;
                if (!aside.loadFileAsData(kept) || !sameBytes(kept, juce::MemoryBlock(data, size)))
                    return "a library not read whole was written over";
            }
        }
        drain(processor.engine());
        return {};
    }

private:
    static constexpr int kPreviewedItems = 64;
    TrelonAudioProcessor& processor;
};

// --- host state and program chunks: restored, saved, restored again -------------------------
class HostState : public Check
{
public:
    explicit HostState(TrelonAudioProcessor& p) : processor(p)
    {
        baselineBank = EngineProbe::records(processor.engine().plugBank());
    }

    std::string run(const juce::uint8* data, size_t size) override
    {
        if (size > (size_t)std::numeric_limits<int>::max()) return {};
        auto& engine = processor.engine();
        EngineProbe::setRecords(engine.plugBank(), baselineBank);
        engine.setCurrentProgramNumber(0);

        processor.setStateInformation(data, (int)size);
        juce::MemoryBlock saved, again;
        processor.getStateInformation(saved);
        processor.setStateInformation(saved.getData(), (int)saved.getSize());
        processor.getStateInformation(again);
        if (!sameBytes(saved, again)) return "the host's state saved and restored again differs";

        processor.setCurrentProgramStateInformation(data, (int)size);
        juce::MemoryBlock program, programAgain;
        processor.getCurrentProgramStateInformation(program);
        processor.setCurrentProgramStateInformation(program.getData(), (int)program.getSize());
        processor.getCurrentProgramStateInformation(programAgain);
        if (!sameBytes(program, programAgain)) return "the program chunk saved and restored again differs";
        drain(engine);
        return {};
    }

private:
    TrelonAudioProcessor& processor;
    juce::MemoryBlock baselineBank;
};

// --- bank files (.fxb and raw): loaded, saved, loaded again --------------------------------
class VstBankFile : public Check
{
public:
    explicit VstBankFile(TrelonAudioProcessor& p) : processor(p), list(&p)
    {
        baselineBank = EngineProbe::records(processor.engine().plugBank());
    }

    std::string run(const juce::uint8* data, size_t size) override
    {
        auto& plugBank = processor.engine().plugBank();
        EngineProbe::setRecords(plugBank, baselineBank);
        const auto folder = FileMan::dataFolder();
        const auto file = folder.getChildFile("input.fxb"), saved = folder.getChildFile("saved.fxb");
        if (!writeInput(file, data, size)) return {};
        if (!list.Load_PlugBank_File(file))
            return sameBytes(EngineProbe::records(plugBank), baselineBank)
                       ? std::string()
                       : "a bank file refused changed the bank";
        const auto loaded = EngineProbe::records(plugBank);
        for (const int mode : {Plugin_File::kContainerBank, Plugin_File::kRawBank})
        {
            if (!list.Save_FXBankFile(saved, mode)) return "a loaded bank could not be saved";
            EngineProbe::setRecords(plugBank, baselineBank);
            if (!list.Load_PlugBank_File(saved)) return "a saved bank file is refused";
            if (!sameBytes(EngineProbe::records(plugBank), loaded))
                return "a bank saved and loaded again differs";
        }
        return {};
    }

private:
    TrelonAudioProcessor& processor;
    Plugin_File list;
    juce::MemoryBlock baselineBank;
};

// --- program files (.fxp): loaded into a slot, saved, loaded into another ------------------
class VstProgramFile : public Check
{
public:
    explicit VstProgramFile(TrelonAudioProcessor& p) : processor(p), list(&p)
    {
        baselineBank = EngineProbe::records(processor.engine().plugBank());
    }

    std::string run(const juce::uint8* data, size_t size) override
    {
        auto& plugBank = processor.engine().plugBank();
        EngineProbe::setRecords(plugBank, baselineBank);
        const auto folder = FileMan::dataFolder();
        const auto file = folder.getChildFile("input.fxp"), saved = folder.getChildFile("saved.fxp");
        if (!writeInput(file, data, size)) return {};
        if (!list.Load_Plug_FXPreset_File(kSlot, file))
            return sameBytes(EngineProbe::records(plugBank), baselineBank)
                       ? std::string()
                       : "a program file refused changed the bank";
        juce::MemoryBlock loaded, again;
        plugBank.get_Program_MB(kSlot, loaded);
        if (!list.Save_Plug_FXPreset_File(kSlot, saved)) return "a loaded program could not be saved";
        if (!list.Load_Plug_FXPreset_File(kOtherSlot, saved)) return "a saved program file is refused";
        plugBank.get_Program_MB(kOtherSlot, again);
        if (!sameBytes(loaded, again)) return "a program saved and loaded again differs";
        return {};
    }

private:
    static constexpr int kSlot = 5, kOtherSlot = 63;
    TrelonAudioProcessor& processor;
    Plugin_File list;
    juce::MemoryBlock baselineBank;
};

// --- the instrument's MIDI input, as the MIDI layer hands it over --------------------------
class MidiInput : public Check
{
public:
    explicit MidiInput(TrelonAudioProcessor& p) : engine(p.engine()), transfer(p.engine())
    {
        engine.options().thruInstrumentToHost = true;
    }
    ~MidiInput() override { transfer.close(); }

    std::string run(const juce::uint8* data, size_t size) override
    {
        // Once as the instrument's own messages, once as replies to a transfer under way.
        for (const bool transferring : {false, true})
        {
            if (transferring)
                transfer.open();
            else
                transfer.close();
            if (transferring) transfer.startRange(kObjProgram, kFirstId, kFirstId + 1, false);
            concatenator.reset();
            // Packets as a driver hands them over: a long SysEx arrives in parts.
            for (size_t at = 0; at < size; at += kPacketBytes)
                concatenator.pushMidiData(data + at, (int)juce::jmin(kPacketBytes, size - at), 0.0,
                                          (juce::MidiInput*)nullptr, *this);
            // A status byte ends anything left unfinished.
            handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xF6));
            if (transferring) transfer.cancel();
            // Parts read at fixed offsets are never replaced by shorter ones.
            auto& model = engine.rl6();
            if (EngineProbe::masterPart(model.masterObject(), 0).getSize() <
                    (size_t)ObjMasterClass::part0MinBytes ||
                EngineProbe::masterPart(model.masterObject(), 3).getSize() <
                    (size_t)ObjMasterClass::part3MinBytes)
                return "a master part was cut short";
            if (model.multiEdit().common.getCommon().getSize() > (size_t)subObjMltCommon::blockBytes)
                return "the multi's common block grew";
            drain(engine);
        }
        transfer.close();
        return {};
    }

    // What the MIDI layer calls: the engine's input, then the transfer's turn on the
    // message thread, which takes a reply handed over before the next one replaces it.
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message)
    {
        engine.handleIncomingMidiMessage(source, message);
        engine.rl6().transfer().dispatchPendingMessages();
    }
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int size, double time)
    {
        engine.handlePartialSysexMessage(source, data, size, time);
    }

private:
    static constexpr size_t kPacketBytes = 256;
    static constexpr int kFirstId = 5;
    MidiCntrState& engine;
    ObjectTransfer transfer;
    juce::MidiDataConcatenator concatenator{DeviceBytes::kReaderBytes};
};

using Maker = std::function<std::unique_ptr<Check>(TrelonAudioProcessor&)>;

template <typename C> Maker maker()
{
    return [](TrelonAudioProcessor& p) { return std::make_unique<C>(p); };
}

const std::vector<std::pair<std::string, Maker>>& table()
{
    static const std::vector<std::pair<std::string, Maker>> t = {
        {"settings", maker<SettingsFile>()}, {"ports", maker<PortsFile>()},
        {"bankimage", maker<BankImages>()},  {"bankfile", maker<ArrangementBankFile>()},
        {"library", maker<LibraryFile>()},   {"hoststate", maker<HostState>()},
        {"fxb", maker<VstBankFile>()},       {"fxp", maker<VstProgramFile>()},
        {"midiin", maker<MidiInput>()},
    };
    return t;
}
} // namespace

std::vector<std::string> kinds()
{
    std::vector<std::string> k;
    for (auto& [name, make] : table())
        k.push_back(name);
    return k;
}

std::unique_ptr<Check> make(const std::string& kind, TrelonAudioProcessor& processor)
{
    for (auto& [name, makeCheck] : table())
        if (name == kind) return makeCheck(processor);
    return nullptr;
}
} // namespace InputChecks
