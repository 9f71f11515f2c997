// Fetching objects from the instrument: the transfer dialog and the receive panel against
// the instrument emulator over the device seam, on the message thread with the real
// hand-over; replies fed straight into the hand-over for the dialog's own rules; the
// receive panel in the editor; received objects in the bank data files.
#include "support/EditorProbe.h"
#include "support/Bytes.h"
#include "support/WiredEngine.h"
#include "support/OpenEditor.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "editor/MainComp.h"
#include "objects/ObjectTransfer.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "objects/SysexMessage.h"
#include "widgets/QelBut.h"

namespace
{

Bytes objectData(int size, int seed)
{
    Bytes d((size_t)size);
    for (int i = 0; i < size; ++i)
        d[(size_t)i] = (juce::uint8)(i * 7 + seed * 13 + (i >> 8)); // 8-bit values too
    return d;
}

// The 20-character name block the bank keeps in front of a received object.
Bytes nameBlock(const juce::String& name)
{
    Bytes b(20, ' ');
    for (int i = 0; i < juce::jmin(20, name.length()); ++i)
        b[(size_t)i] = (juce::uint8)name[i];
    return b;
}

Bytes storedRecord(const juce::String& name, const Bytes& data, bool withName = true)
{
    Bytes r = withName ? nameBlock(name) : Bytes{};
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

struct Request
{
    int sub, type, id, offset, length;
    bool operator==(const Request& o) const
    {
        return sub == o.sub && type == o.type && id == o.id && offset == o.offset && length == o.length;
    }
};

std::ostream& operator<<(std::ostream& os, const Request& r)
{
    return os << "{" << r.sub << "," << r.type << "," << r.id << "," << r.offset << "," << r.length << "}";
}

Request info(int type, int id)
{
    return {0x20, type, id, 0, 0};
}
Request data(int type, int id, int offset, int length)
{
    return {0x00, type, id, offset, length};
}

// Object-protocol requests among the messages the instrument received.
std::vector<Request> objectRequests(const std::vector<Bytes>& messages)
{
    std::vector<Request> out;
    for (const auto& m : messages)
    {
        if (m.size() < 13 || m[5] != 0x5A) continue;
        Request r{m[6], SysexMessage::readLowFirstPair(&m[8]), SysexMessage::readLowFirstPair(&m[10]), 0, 0};
        if (r.sub == 0x00 && m.size() >= 19)
        {
            r.offset = SysexMessage::readLowFirstTriple(&m[12]);
            r.length = SysexMessage::readLowFirstTriple(&m[15]);
        }
        out.push_back(r);
    }
    return out;
}

// The fetch of one object of `size` bytes: its info request, then requests of at most
// 2048 bytes each.
void expectFetch(std::vector<Request>& into, int type, int id, int size)
{
    into.push_back(info(type, id));
    for (int at = 0; at < size; at += 2048)
        into.push_back(data(type, id, at, juce::jmin(2048, size - at)));
}

// A record's payload as the bank holds it (also one too short to count as present).
Bytes record(MidiCntrState& e, int type, int id)
{
    return e.rl6().storeFor(type)->bank.withRecord(id, [](const juce::uint8* p, int n)
                                                   { return p == nullptr ? Bytes{} : Bytes(p, p + n); });
}

// A receive panel on a wired engine.
struct Transfer : WiredEngine
{
    std::unique_ptr<RecTrn> panel;

    void makePanel(int direction = ProgBar::kReceive)
    {
        panel = std::make_unique<RecTrn>(*engine, direction);
        panel->setSize(1028, 666);
    }
    ~Transfer() override
    {
        panel.reset();
        EXPECT_TRUE(waitForPostedMessages());
    }
    QelBut& typeButton(int type)
    {
        for (auto* b : panel->buttons)
            if (b->id() == type) return *b;
        throw std::runtime_error("no such button");
    }
    ProgBar& openDialog(int type)
    {
        typeButton(type).notifyListeners();
        return *panel->dialog;
    }
    void start(ProgBar& d, const juce::String& first, const juce::String& last)
    {
        d.firstField.setText(first, false);
        d.lastField.setText(last, false);
        d.startButton->notifyListeners();
    }
    bool waitClosed(int timeoutMs = kWaitDeadlineMs)
    {
        return waitFor([&] { return panel->dialog == nullptr; }, timeoutMs);
    }
    std::vector<Request> requests() { return objectRequests(instrument->received()); }
};
} // namespace

THREADED_SUITE(Transfer);

// Ranges of programs, setups and FX chains, with objects of one byte, one whole chunk,
// just over a chunk and several chunks, each replacing its record exactly.
TEST_F(Transfer, RangesOfEachType)
{
    struct Case
    {
        int type, first;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {kObjProgram, 4100, {300, 5000, 2048}},
        {kObjSetup, 12, {2049, 1, 700}},
        {kObjFXChain, 8190, {4096, 90, 6000}},
    };
    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        midi.devices.clearSent(kOut);
        makePanel();
        std::vector<Request> expected;
        const int last = c.first + (int)c.sizes.size() - 1;
        for (int i = 0; i < (int)c.sizes.size(); ++i)
        {
            instrument->storeObject(c.type, c.first + i, "Obj " + juce::String(i),
                                    objectData(c.sizes[(size_t)i], i));
            expectFetch(expected, c.type, c.first + i, c.sizes[(size_t)i]);
        }
        const auto before = requests().size();
        auto& d = openDialog(c.type);
        EXPECT_TRUE(EngineProbe::isTransferRunning(*engine));
        EXPECT_EQ(d.title.getText(), "Receive " + ProgBar::Object_Name(c.type));
        EXPECT_FALSE(panel->buttons[0]->isVisible());
        start(d, juce::String(c.first), juce::String(last));
        ASSERT_TRUE(waitClosed());

        auto got = requests();
        got.erase(got.begin(), got.begin() + (long)before);
        EXPECT_EQ(got, expected);
        for (int i = 0; i < (int)c.sizes.size(); ++i)
            EXPECT_EQ(record(*engine, c.type, c.first + i),
                      storedRecord("Obj " + juce::String(i), objectData(c.sizes[(size_t)i], i)));
        EXPECT_FALSE(EngineProbe::isTransferRunning(*engine));
        EXPECT_FALSE(engine->rl6().transfer().getTransfer().active);
        EXPECT_TRUE(panel->buttons[0]->isVisible());
        panel.reset();
    }
}

// Refusals: "no such object" empties a record that exists and leaves an absent one (and
// the rest of the bank) as it was; any other refusal leaves the record; both go on.
TEST_F(Transfer, RefusalsAreSkipped)
{
    open();
    auto& bank = engine->rl6().programStore().bank;
    ASSERT_GT(bank.recordLength(20), 0);
    ASSERT_GT(bank.recordLength(23), 0);
    const auto kept = record(*engine, kObjProgram, 23);
    instrument->storeObject(kObjProgram, 24, "Last", objectData(100, 1));
    // Objects the instrument lacks: 20 to 22 "no such object", 23 "being edited".
    instrument->respond(
        {0xF0, InstrumentEmulator::kAny, 0x46, 0x07, InstrumentEmulator::kAny, 0x5A, 0x20},
        [this](const Bytes& m) -> std::vector<InstrumentEmulator::Reply>
        {
            const int id = SysexMessage::readLowFirstPair(&m[10]);
            if (auto o = instrument->object(138, id))
                return {{InstrumentEmulator::objectInfoReply(138, id, (int)o->data.size(), o->name)}};
            return {{InstrumentEmulator::objectRefusal(138, id, id == 23 ? 9 : 3)}};
        });
    makePanel();
    start(openDialog(kObjProgram), "20", "24");
    ASSERT_TRUE(waitClosed());
    std::vector<Request> expected{info(138, 20), info(138, 21), info(138, 22), info(138, 23)};
    expectFetch(expected, 138, 24, 100);
    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(bank.recordLength(20), 0);
    EXPECT_EQ(record(*engine, kObjProgram, 23), kept);
    EXPECT_EQ(record(*engine, kObjProgram, 24), storedRecord("Last", objectData(100, 1)));

    // A refusal for a record that is already empty changes not one byte of the bank.
    instrument->setAnswer(InstrumentEmulator::Answer::refuse, 0, 3);
    const auto image = EngineProbe::image(bank);
    makePanel();
    start(openDialog(kObjProgram), "20", "22");
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(EngineProbe::image(bank), image);
}

// Fetch-everything mode walks the types in their order over the range left in the fields.
TEST_F(Transfer, AllTypesInTurn)
{
    open();
    instrument->setAnswer(InstrumentEmulator::Answer::refuse, 0, 3);
    makePanel();
    panel->showProgressBar(ProgBar::kAllTypes, ProgBar::kReceive);
    auto& d = *panel->dialog;
    EXPECT_FALSE(d.firstField.isVisible());
    EXPECT_EQ(d.firstField.getText(), "4096");
    start(d, "1", "2");
    ASSERT_TRUE(waitClosed());
    std::vector<Request> expected;
    for (int t : {138, 149, 156, 155, 133, 158, 103, 163, 164, 112})
        for (int id : {1, 2})
            expected.push_back(info(t, id));
    EXPECT_EQ(requests(), expected);
}

// A reply that never comes: CANCEL closes the dialog 200 ms later, disarms the transfer and
// clears the transfer-running flag, so a late reply is not acted on and later SysEx reaches
// its receivers. A second transfer then runs normally.
TEST_F(Transfer, CancelWhileWaitingThenTransferAgain)
{
    open();
    instrument->storeObject(kObjProgram, 4300, "Late", objectData(3000, 2));
    instrument->storeObject(kObjProgram, 4301, "Second", objectData(2500, 3));
    instrument->setAnswer(InstrumentEmulator::Answer::none);
    makePanel();
    auto& d = openDialog(kObjProgram);
    start(d, "4300", "4300");
    ASSERT_TRUE(instrument->waitForReceived(1, kWaitDeadlineMs));
    settle();
    EXPECT_EQ(requests(), std::vector<Request>{info(138, 4300)});
    EXPECT_EQ(d.status.getText(), "");

    d.cancelButton->notifyListeners();
    EXPECT_FALSE(engine->rl6().transfer().getTransfer().active);
    EXPECT_TRUE(panel->isTimerRunning());
    d.cancelButton->notifyListeners(); // a second CANCEL only starts the count again
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(EngineProbe::isTransferRunning(*engine));
    EXPECT_TRUE(panel->buttons[0]->isVisible());

    // The reply to the cancelled request arrives now: nothing is asked for, nothing stored.
    const auto before = record(*engine, kObjProgram, 4300);
    instrument->transmit({InstrumentEmulator::objectInfoReply(138, 4300, 3000, "Late")});
    settle();
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(record(*engine, kObjProgram, 4300), before);

    // Buffer data goes to its receiver again.
    instrument->transmit({InstrumentEmulator::bufferData(2, 0, 0, 4, 0, Bytes(12, 5))});
    ASSERT_TRUE(
        waitFor([&] { return engine->rl6().programEdit(0)->receiveState.load() == ReceiveState::kInfo; }));

    // A second transfer, with the old reply turning up in the middle of it.
    instrument->setAnswer(InstrumentEmulator::Answer::normal);
    instrument->respond({0xF0, InstrumentEmulator::kAny, 0x46, 0x07, InstrumentEmulator::kAny, 0x5A, 0x00, 0,
                         10, 1, 4301 & 127, 4301 >> 7},
                        [this](const Bytes& m) -> std::vector<InstrumentEmulator::Reply>
                        {
                            // 4301's chunks, the first one after a stray chunk of 4300.
                            const auto obj = instrument->object(138, 4301)->data;
                            const int offset = SysexMessage::readLowFirstTriple(&m[12]);
                            const int length = SysexMessage::readLowFirstTriple(&m[15]);
                            const Bytes chunk(obj.begin() + offset, obj.begin() + offset + length);
                            std::vector<InstrumentEmulator::Reply> r;
                            if (offset == 0)
                                r.push_back(
                                    {InstrumentEmulator::objectDataReply(138, 4300, 0, objectData(2048, 2))});
                            r.push_back({InstrumentEmulator::objectDataReply(138, 4301, offset, chunk), 20});
                            return r;
                        });
    auto& again = openDialog(kObjProgram);
    start(again, "4301", "4301");
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(record(*engine, kObjProgram, 4301), storedRecord("Second", objectData(2500, 3)));
    EXPECT_EQ(record(*engine, kObjProgram, 4300), before);
}

// Malformed replies (cut short) are ignored without reading past them; the transfer waits
// until CANCEL, and nothing is stored.
TEST_F(Transfer, MalformedReplyThenCancel)
{
    open();
    instrument->storeObject(kObjSetup, 5, "Cut", objectData(400, 4));
    instrument->setAnswer(InstrumentEmulator::Answer::malformed);
    const auto image = EngineProbe::image(engine->rl6().setupStore().bank);
    makePanel();
    auto& d = openDialog(kObjSetup);
    start(d, "5", "6");
    ASSERT_TRUE(instrument->waitForReceived(1, kWaitDeadlineMs));
    settle();
    EXPECT_EQ(requests(), std::vector<Request>{info(155, 5)});
    d.cancelButton->notifyListeners();
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(EngineProbe::isTransferRunning(*engine));
    EXPECT_EQ(EngineProbe::image(engine->rl6().setupStore().bank), image);
}

// A second, hidden dialog (as the setup info panel keeps) on the same hand-over neither
// doubles the requests nor appends a chunk twice; a read-back armed by the engine is taken
// by the progress-only dialog alone, which then tells its CANCEL listeners.
TEST_F(Transfer, OnlyTheArmingDialogActs)
{
    open();
    struct CancelCount : qelbutListener
    {
        int n = 0;
        void Action_Button(QelBut*, int) override { ++n; }
    } told;
    ProgBar hidden(*engine, 800, 600);
    hidden.setVisible(false);
    hidden.notifyWhenDone = true;
    hidden.ShowMe(0, 0, 1, 0);
    hidden.cancelButton->addListener(&told);

    instrument->storeObject(kObjProgram, 4400, "Big", objectData(7000, 5));
    instrument->storeObject(kObjProgram, 4401, "Small", objectData(10, 6));
    makePanel();
    start(openDialog(kObjProgram), "4400", "4401");
    ASSERT_TRUE(waitClosed());
    std::vector<Request> expected;
    expectFetch(expected, 138, 4400, 7000);
    expectFetch(expected, 138, 4401, 10);
    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(record(*engine, kObjProgram, 4400), storedRecord("Big", objectData(7000, 5)));
    EXPECT_EQ(told.n, 0);

    // Read-back of a written program: the idle range panel's dialog is gone, a fresh one
    // stands idle beside the hidden one.
    makePanel();
    openDialog(kObjProgram);
    instrument->storeObject(kObjProgram, 4402, "Back", objectData(2100, 7));
    const auto sent = requests().size();
    engine->Get_Written_Obj(2, 4402);
    ASSERT_TRUE(waitFor([&] { return told.n > 0; }));
    settle();
    auto got = requests();
    got.erase(got.begin(), got.begin() + (long)sent);
    std::vector<Request> back;
    expectFetch(back, 138, 4402, 2100);
    EXPECT_EQ(got, back);
    EXPECT_EQ(told.n, 1);
    EXPECT_EQ(record(*engine, kObjProgram, 4402), storedRecord("Back", objectData(2100, 7)));
}

// Transmit direction: the title names the type and START does nothing.
TEST_F(Transfer, TransmitDirection)
{
    open();
    makePanel(ProgBar::kTransmit);
    for (int type : {kObjProgram, kObjSetup, kObjFXChain})
    {
        auto& d = openDialog(type);
        EXPECT_EQ(d.title.getText(), "Transmit " + ProgBar::Object_Name(type));
        d.startButton->notifyListeners();
        settle();
        EXPECT_TRUE(requests().empty());
        d.cancelButton->notifyListeners();
        ASSERT_TRUE(waitClosed());
    }
}

namespace
{
// The dialog on its own, its requests recorded at the output, replies put into the
// hand-over as the dispatcher would.
struct Dialog : WiredEngine
{
    std::unique_ptr<ProgBar> dialog;
    Dialog()
    {
        open(false);
        dialog = std::make_unique<ProgBar>(*engine, 1028, 666);
    }
    ~Dialog() override { dialog.reset(); }
    void reply(const Bytes& wire)
    {
        auto m = withoutStart(wire);
        engine->rl6().transfer().RECEIVE_DATA(m);
        ASSERT_TRUE(waitForPostedMessages());
    }
    void startRange(int type, const juce::String& first, const juce::String& last)
    {
        dialog->ShowMe(type, ProgBar::kReceive, 0, 0);
        dialog->firstField.setText(first, false);
        dialog->lastField.setText(last, false);
        dialog->startButton->notifyListeners();
    }
    std::vector<Request> requests()
    {
        std::vector<Bytes> sent;
        for (auto& s : midi.devices.sent(kOut))
            sent.push_back(s.bytes);
        return objectRequests(sent);
    }
    // What the dialog asked for so far: its requests are handed to the output as it sends
    // them, so they are all at the instrument once the output has nothing left.
    std::vector<Request> takeRequests()
    {
        EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
        auto r = requests();
        midi.devices.clearSent(kOut);
        return r;
    }
};
} // namespace

TEST_F(Dialog, FieldsAreClamped)
{
    struct Case
    {
        int type;
        const char *first, *last;
        int wantFirst, wantLast;
    };
    const Case cases[] = {
        {kObjProgram, "0", "5", 1, 5},           {kObjProgram, "9000", "9999", 8190, 8191},
        {kObjSetup, "9000", "9999", 8190, 8191}, {kObjFXChain, "9000", "9999", 8191, 8192},
        {kObjProgram, "  -3", "+2", 1, 2},       {kObjProgram, "10", "4", 10, 10},
        {kObjProgram, "abc", "", 1, 1},          {kObjSetup, "7x", "12 ", 7, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.first + " " + c.last);
        dialog = std::make_unique<ProgBar>(*engine, 1028, 666);
        startRange(c.type, c.first, c.last);
        EXPECT_EQ(dialog->firstField.getText(), juce::String(c.wantFirst));
        EXPECT_EQ(dialog->lastField.getText(), juce::String(c.wantLast));
        EXPECT_FALSE(dialog->firstField.isEnabled());
        EXPECT_FALSE(dialog->startButton->isVisible());
        EXPECT_EQ(dialog->cancelButton->getBounds(), juce::Rectangle<int>(690, 340, 90, 30));
        const auto t = engine->rl6().transfer().getTransfer();
        EXPECT_EQ(t.lastId, c.wantLast);
        EXPECT_EQ(takeRequests(), std::vector<Request>{info(c.type, c.wantFirst)});
    }
}

TEST_F(Dialog, DefaultRangesAndTitles)
{
    struct Case
    {
        int type, first, last;
        const char* title;
    };
    const Case cases[] = {{103, 1, 127, "Receive Intonation Table"},
                          {112, 1, 8191, "Receive Songs"},
                          {149, 1, 2560, "Receive Algs"},
                          {133, 4096, 8191, "Receive Keymaps"},
                          {138, 4096, 8191, "Receive Programs"},
                          {155, 4096, 8191, "Receive Multi"},
                          {156, 4096, 8191, "Receive FX Chains"},
                          {151, 0, 4096, "Receive FX Presets"},
                          {168, 0, 4096, "Receive "}};
    for (const auto& c : cases)
    {
        dialog->ShowMe(c.type, ProgBar::kReceive, 0, 0);
        EXPECT_EQ(dialog->firstField.getText(), juce::String(c.first)) << c.type;
        EXPECT_EQ(dialog->lastField.getText(), juce::String(c.last)) << c.type;
        EXPECT_EQ(dialog->title.getText(), c.title);
        EXPECT_EQ(dialog->status.getText(), "");
    }
}

// Status texts and the strip through a range, with refusals and bad replies on the way.
TEST_F(Dialog, StatusStripAndReplies)
{
    auto& bank = engine->rl6().programStore().bank;
    ASSERT_GT(bank.recordLength(3), 0);
    startRange(kObjProgram, "1", "5");
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(138, 1)});

    // Replies that are too short to hold their fields, or name another object, are dropped.
    const Bytes good = InstrumentEmulator::objectInfoReply(138, 1, 5000, "Pad \x01Name");
    for (size_t cut : {7u, 12u, 14u})
    {
        Bytes shortReply(good.begin(), good.begin() + (long)cut);
        shortReply.push_back(0xF7);
        reply(shortReply);
    }
    reply(InstrumentEmulator::objectInfoReply(138, 2, 100, "Other"));
    reply(InstrumentEmulator::objectInfoReply(155, 1, 100, "Other"));
    reply({0xF0, 0x07, 0x46, 0x07, 0x00, 0x5A, 0x03, 0x00, 10, 1, 1, 0, 0xF7}); // refusal without a reason
    EXPECT_TRUE(takeRequests().empty());

    reply(good);
    EXPECT_EQ(takeRequests(), std::vector<Request>{data(138, 1, 0, 2048)});
    EXPECT_EQ(dialog->status.getText(), "Receiving ID#: 1 " + juce::String("Pad  Name").paddedRight(' ', 20));
    EXPECT_EQ(dialog->stripFill.getWidth(), 0);

    const auto d = objectData(5000, 9);
    reply(InstrumentEmulator::objectDataReply(138, 1, 0, Bytes(d.begin(), d.begin() + 2048)));
    EXPECT_EQ(takeRequests(), std::vector<Request>{data(138, 1, 2048, 2048)});
    // The same chunk again (a repeat, or the wrong offset) is not appended.
    reply(InstrumentEmulator::objectDataReply(138, 1, 0, Bytes(d.begin(), d.begin() + 2048)));
    EXPECT_TRUE(takeRequests().empty());
    reply(InstrumentEmulator::objectDataReply(138, 1, 2048, Bytes(d.begin() + 2048, d.begin() + 4096)));
    EXPECT_EQ(takeRequests(), std::vector<Request>{data(138, 1, 4096, 904)});
    reply(InstrumentEmulator::objectDataReply(138, 1, 4096, Bytes(d.begin() + 4096, d.end())));
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(138, 2)});
    EXPECT_EQ(record(*engine, kObjProgram, 1), storedRecord("Pad  Name", d));

    // A data reply that claims more bytes than it carries is not stored; the range goes on.
    const auto record2 = record(*engine, kObjProgram, 2);
    reply(InstrumentEmulator::objectInfoReply(138, 2, 10, "Two"));
    EXPECT_EQ(takeRequests(), std::vector<Request>{data(138, 2, 0, 10)});
    auto lying = InstrumentEmulator::objectDataReply(138, 2, 0, Bytes(10, 1));
    lying[15] = 12; // length field: 12 bytes declared, 10 carried
    reply(lying);
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(138, 3)});
    EXPECT_EQ(record(*engine, kObjProgram, 2), record2);
    EXPECT_EQ(dialog->stripFill.getWidth(), 96); // 384 x (2 - 1) / (5 - 1), shown at id 2

    // "No such object" empties record 3 and shows the id being checked.
    reply(InstrumentEmulator::objectRefusal(138, 3, 3));
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(138, 4)});
    EXPECT_EQ(bank.recordLength(3), 0);
    EXPECT_EQ(dialog->status.getText(), "Checking...  ID#: 3");
    EXPECT_EQ(dialog->stripFill.getWidth(), 192);

    // A zero-size object has nothing to fetch.
    reply(InstrumentEmulator::objectInfoReply(138, 4, 0, "Empty"));
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(138, 5)});

    // The last refusal ends the range: CANCEL's listeners are told, the hand-over ends.
    struct CancelCount : qelbutListener
    {
        int n = 0;
        void Action_Button(QelBut*, int) override { ++n; }
    } told;
    dialog->cancelButton->addListener(&told);
    reply(InstrumentEmulator::objectRefusal(138, 5, 8));
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(told.n, 1);
    const auto t = engine->rl6().transfer().getTransfer();
    EXPECT_FALSE(t.active);
    EXPECT_EQ(EngineProbe::handOver(engine->rl6().transfer()).stateWord, FIFO_Class::kTransferEnded);

    // Replies while nothing is armed do nothing.
    reply(InstrumentEmulator::objectInfoReply(138, 0, 10, "X"));
    reply(InstrumentEmulator::objectRefusal(138, 0, 3));
    EXPECT_TRUE(takeRequests().empty());
}

// An algorithm is stored without its name; an object of a type whose bank is never loaded
// is fetched and dropped.
TEST_F(Dialog, NamesAndTypesWithoutBanks)
{
    startRange(kObjAlgorithm, "1", "1");
    EXPECT_EQ(takeRequests(), std::vector<Request>{info(149, 1)});
    reply(InstrumentEmulator::objectInfoReply(149, 1, 3, "Alg"));
    EXPECT_EQ(takeRequests(), std::vector<Request>{data(149, 1, 0, 3)});
    reply(InstrumentEmulator::objectDataReply(149, 1, 0, {1, 2, 3}));
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(EngineProbe::imageSize(engine->rl6().algorithmStore().bank), 0u);
    EXPECT_FALSE(engine->rl6().transfer().getTransfer().active);
}

// The editor opens one receive panel, closes it on its CLOSE button, and an editor closed
// in the middle of a transfer leaves no transfer armed and no SysEx diverted.
TEST(ReceivePanel, InTheEditor)
{
    TempHome home;
    auto processor = std::make_unique<TrelonAudioProcessor>();
    OpenEditor view;
    view.openEditor(*processor);
    auto& main = view.main();
    main.show_RECEIVE_TRANSMIT(true, 2012);
    ASSERT_NE(EditorProbe::receivePanel(main), nullptr);
    auto* first = EditorProbe::receivePanel(main);
    EXPECT_EQ(first->getBounds(), juce::Rectangle<int>(0, 64, main.getWidth(), main.getHeight()));
    main.show_RECEIVE_TRANSMIT(true, 2013);
    EXPECT_EQ(EditorProbe::receivePanel(main), first);
    EXPECT_EQ(first->direction, 2012);

    first->buttons[0]->notifyListeners(); // CLOSE
    EXPECT_TRUE(waitFor([&] { return EditorProbe::receivePanel(main) == nullptr; }));
    main.show_RECEIVE_TRANSMIT(false, 0); // nothing to close

    main.show_RECEIVE_TRANSMIT(true, 2012);
    EditorProbe::receivePanel(main)->showProgressBar(kObjProgram, 2012);
    EditorProbe::receivePanel(main)->dialog->startButton->notifyListeners();
    EXPECT_TRUE(EngineProbe::isTransferRunning(processor->engine()));
    EXPECT_TRUE(processor->engine().rl6().transfer().getTransfer().active);
    view.closeEditor();
    EXPECT_FALSE(EngineProbe::isTransferRunning(processor->engine()));
    EXPECT_FALSE(processor->engine().rl6().transfer().getTransfer().active);
    processor.reset();
}

// Received objects are in the bank data files the processor writes when it goes away, and
// a new processor reads them back.
THREADED_TEST(ReceivePanel, FetchedObjectsOutliveTheProcessor);
TEST(ReceivePanel, FetchedObjectsOutliveTheProcessor)
{
    TempHome home;
    ScopedVirtualMidi midi;
    midi.devices.addInput(kIn);
    midi.devices.addOutput(kOut);
    const Bytes program = objectData(3000, 11), chain = objectData(900, 12);
    {
        auto processor = std::make_unique<TrelonAudioProcessor>();
        auto& e = processor->engine();
        InstrumentEmulator instrument(midi.devices, kOut, kIn);
        instrument.storeObject(kObjProgram, 4500, "Kept Program", program);
        instrument.storeObject(kObjFXChain, 4600, "Kept Chain", chain);
        e.openPortByName(true, kIn);
        e.openPortByName(false, kOut);
        auto panel = std::make_unique<RecTrn>(e, 2012);
        panel->setSize(1028, 666);
        for (auto [type, id] : {std::pair{kObjProgram, 4500}, std::pair{kObjFXChain, 4600}})
        {
            panel->showProgressBar(type, 2012);
            panel->dialog->firstField.setText(juce::String(id), false);
            panel->dialog->lastField.setText(juce::String(id), false);
            panel->dialog->startButton->notifyListeners();
            ASSERT_TRUE(waitFor([&] { return panel->dialog == nullptr; }));
        }
        panel.reset();
        e.stopInput();
        processor.reset();
    }
    TrelonAudioProcessor again;
    EXPECT_EQ(record(again.engine(), kObjProgram, 4500), storedRecord("Kept Program", program));
    EXPECT_EQ(record(again.engine(), kObjFXChain, 4600), storedRecord("Kept Chain", chain));
}

// The transfer runs with no dialog at all: a range of programs, then the chain's next type,
// each start and the end told to whoever listens; a read-back taken by a transfer that
// takes them.
TEST_F(Transfer, RunsWithoutADialog)
{
    open();
    struct Heard : ObjectTransfer::Listener
    {
        std::vector<std::tuple<int, int, int>> starts;
        int progress = 0, ended = 0, done = 0;
        void transferStarted(int type, int first, int last) override
        {
            starts.emplace_back(type, first, last);
        }
        void transferProgress() override { ++progress; }
        void rangeEnded() override { ++ended; }
        void transferEnded() override { ++done; }
    } heard;

    instrument->storeObject(kObjProgram, 8190, "One", objectData(3000, 1));
    instrument->storeObject(kObjAlgorithm, 8190, "Alg", objectData(40, 2));
    {
        ObjectTransfer transfer(*engine);
        transfer.setListener(&heard);
        transfer.startRange(kObjProgram, 9000, 9500, true); // ids made to fit: 8190 to 8191
        ASSERT_TRUE(waitFor([&] { return heard.ended > 0; }));
        EXPECT_EQ(heard.starts.size(), 10u); // every type of the chain in turn
        EXPECT_EQ(heard.starts[0], std::make_tuple((int)kObjProgram, 8190, 8191));
        EXPECT_EQ(heard.starts[1], std::make_tuple((int)kObjAlgorithm, 8190, 8191));
        EXPECT_GT(heard.progress, 0);
    }
    EXPECT_EQ(record(*engine, kObjProgram, 8190), storedRecord("One", objectData(3000, 1)));
    EXPECT_FALSE(engine->rl6().transfer().getTransfer().active);

    // A read-back the engine arms is taken and finished by a transfer with no window.
    heard.done = 0;
    ObjectTransfer readBack(*engine);
    readBack.setListener(&heard);
    readBack.setTakesReadBacks(true);
    instrument->storeObject(kObjProgram, 4402, "Back", objectData(2100, 7));
    engine->Get_Written_Obj(2, 4402);
    ASSERT_TRUE(waitFor([&] { return heard.done > 0; }));
    EXPECT_EQ(record(*engine, kObjProgram, 4402), storedRecord("Back", objectData(2100, 7)));
}

// The read-back mode: the transfer holds the engine's flag from before the request until it
// is closed or goes, hears each answer and the end, and stores the object it read back.
TEST_F(Transfer, ReadBackModeHoldsTheEngineFlagUntilClosed)
{
    open();
    struct Heard : ObjectTransfer::Listener
    {
        int answered = 0, done = 0;
        void transferStarted(int, int, int) override {}
        void transferProgress() override {}
        void rangeEnded() override {}
        void transferEnded() override { ++done; }
        void instrumentAnswered() override { ++answered; }
    } heard;
    instrument->storeObject(kObjSetup, 4403, "Again", objectData(2500, 3));
    {
        ObjectTransfer transfer(*engine);
        transfer.setListener(&heard);
        EXPECT_FALSE(EngineProbe::isTransferRunning(*engine));
        transfer.readBack(SysexMessage::kClassSetup, 4403);
        EXPECT_TRUE(EngineProbe::isTransferRunning(*engine));
        EXPECT_EQ(engine->rl6().transfer().getTransfer().mode, TransferState::kSingleReadBack);
        ASSERT_TRUE(waitFor([&] { return heard.done > 0; }));
        EXPECT_EQ(heard.done, 1);
        EXPECT_GE(heard.answered, 3); // the info reply and two data replies
        EXPECT_EQ(record(*engine, kObjSetup, 4403), storedRecord("Again", objectData(2500, 3)));
        EXPECT_TRUE(EngineProbe::isTransferRunning(*engine)); // the end alone does not close it
        transfer.close();
        EXPECT_FALSE(EngineProbe::isTransferRunning(*engine));
        transfer.open();
        EXPECT_TRUE(EngineProbe::isTransferRunning(*engine));
    }
    EXPECT_FALSE(EngineProbe::isTransferRunning(*engine)); // going away closes it
}

// Buffer-protocol replies that reach a transfer while it runs go to the hand-over's own
// receivers, one after another: their bookkeeping moves, the model does not, and nothing is
// sent. With no transfer running the same reply reaches the model's receiver instead.
TEST_F(Transfer, BufferRepliesDuringATransferGoToTheHandOversReceivers)
{
    open();
    auto& f = engine->rl6().transfer();
    auto& edit = *engine->rl6().programEdit(3);
    const auto partBefore = edit.part4.getData();
    const auto masterBefore = EngineProbe::masterPart(engine->rl6().masterObject(), 3);
    const Bytes programPart = InstrumentEmulator::bufferData(2, 3, 0, 4, 0, objectData(40, 1));
    const Bytes master = InstrumentEmulator::bufferData(4, 0, 0, 3, 0, objectData(24, 2));

    instrument->setAnswer(InstrumentEmulator::Answer::none); // the read-back stays waiting
    ProgBar progress(*engine, 300, 50);
    progress.ShowMe(1, 0, 1, 0);
    progress.readBack(SysexMessage::kClassProgram, 4404);
    ASSERT_TRUE(instrument->waitForReceived(1, kWaitDeadlineMs));
    const auto sentBefore = instrument->received().size();

    // Each waits for the one before: the hand-over keeps the latest message only.
    instrument->transmit({master});
    ASSERT_TRUE(waitFor([&] { return !EngineProbe::handOver(f).lastMasterMessage.isEmpty(); }));
    EXPECT_EQ(bytesOf(EngineProbe::handOver(f).lastMasterMessage), bytesOf(withoutStart(master)));
    instrument->transmit({programPart});
    ASSERT_TRUE(waitFor([&] { return EngineProbe::handOver(f).resendToggle; }));
    instrument->transmit({InstrumentEmulator::bufferData(13, 0x20, 4100, 17, 0, objectData(8, 3))});
    ASSERT_TRUE(waitFor([&] { return EngineProbe::handOver(f).fxChainBox == 17; }));
    EXPECT_TRUE(EngineProbe::handOver(f).resendToggle);
    instrument->transmit({InstrumentEmulator::bufferData(5, 0, 0, 1, 0, objectData(8, 4))});
    ASSERT_TRUE(waitFor([&] { return !EngineProbe::handOver(f).resendToggle; })); // SendAgain
    instrument->transmit({InstrumentEmulator::bufferData(11, 0, 0, 2, 0, objectData(30, 5))});
    ASSERT_TRUE(waitFor([&] { return EngineProbe::handOver(f).resendToggle; }));

    EXPECT_EQ(bytesOf(edit.part4.getData()), bytesOf(partBefore));
    EXPECT_EQ(bytesOf(EngineProbe::masterPart(engine->rl6().masterObject(), 3)), bytesOf(masterBefore));
    EXPECT_EQ(instrument->received().size(), sentBefore);
    EXPECT_TRUE(EngineProbe::isTransferRunning(*engine));

    // The transfer closed: the program part goes to the program edit object.
    progress.closeTransfer();
    instrument->transmit({programPart});
    ASSERT_TRUE(waitFor([&] { return bytesOf(edit.part4.getData()) != bytesOf(partBefore); }));
    EXPECT_EQ(bytesOf(edit.part4.getData()), objectData(40, 1));
    EXPECT_TRUE(EngineProbe::handOver(f).resendToggle); // untouched
}
