#include "objects/ProgBar.h"
#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"
#include "widgets/QelBut.h"

namespace
{
// Positions in a message as the hand-over keeps it (without F0): wire position - 1.
constexpr int kCommandAt = 4, kSubAt = 5, kTypeAt = 7, kIdAt = 9;
constexpr int kInfoSizeAt = 11, kInfoNameAt = 15, kNameLength = 20;
constexpr int kDataOffsetAt = 11, kDataLengthAt = 14, kDataPackedAt = 17, kDataTrailer = 3;
constexpr int kRefusalReasonAt = SysexMessage::kRefusalReasonAt - 1;
// Shortest replies that hold every field read from them, F7 included.
constexpr int kInfoMinimum = kInfoSizeAt + 3 + 1;
constexpr int kDataMinimum = kDataPackedAt + kDataTrailer;
constexpr int kRefusalMinimum = kRefusalReasonAt + 2;
constexpr int kBufferMinimum = 12;
constexpr int kBadTypeOrId = 3;

// A field as the user typed it: leading blanks and a sign are allowed, reading stops at
// the first non-digit, and a text without digits reads as 0.
int readIdField(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 v = 0;
    while (p.isDigit())
    {
        v = juce::jmin<juce::int64>(v * 10 + (*p - '0'), std::numeric_limits<int>::max());
        ++p;
    }
    return (int)(negative ? -v : v);
}

void styleLabel(juce::Label& l, float size, juce::Justification j, const juce::String& text)
{
    l.setFont(juce::Font("Arial", size, juce::Font::plain));
    l.setColour(juce::Label::textColourId, juce::Colours::white);
    l.setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    l.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    l.setJustificationType(j);
    l.setText(text, juce::dontSendNotification);
}
} // namespace

ProgBar::ProgBar(MidiCntrState& e, int width, int height) : engine(e)
{
    styleLabel(title, 18.0f, juce::Justification::centredLeft, "label text");
    styleLabel(status, 16.0f, juce::Justification::centredLeft, "label text");
    styleLabel(fromLabel, 16.0f, juce::Justification::centred, "From ID#");
    styleLabel(toLabel, 16.0f, juce::Justification::centred, "To ID#");
    title.setBounds(originX, 170, 440, 24);
    status.setBounds(originX, 200, 440, 24);
    fromLabel.setBounds(408, 240, 80, 16);
    toLabel.setBounds(508, 240, 80, 16);
    for (auto* f : {&firstField, &lastField})
    {
        f->setFont(juce::Font("Arial", 18.0f, juce::Font::plain));
        f->setMultiLine(false);
        f->setReadOnly(false);
    }
    firstField.setBounds(408, 260, 80, 24);
    lastField.setBounds(508, 260, 80, 24);

    stripBackground.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF767681));
    stripBackground.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF9B9BA6));
    stripBackground.setBounds(originX, originY, stripWidth, 24);
    stripFill.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF37A6C8));
    stripFill.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF113F48));
    stripFill.setConnectedEdges(juce::Button::ConnectedOnRight);
    stripFill.setBounds(originX, originY, 0, 24);

    cancelButton = std::make_unique<QelBut>("CANCEL", kButtonId, 140, false, 12.0f, 20);
    startButton = std::make_unique<QelBut>("START", kButtonId, 140, false, 12.0f, 20);
    cancelButton->SetButtonBounds(580, 340, 90, 30);
    startButton->SetButtonBounds(690, 340, 90, 30);

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &title, &status, &fromLabel, &firstField, &toLabel, &lastField, &stripBackground, &stripFill,
             cancelButton.get(), startButton.get()})
        addAndMakeVisible(c);

    handOver().addChangeListener(this);
    cancelButton->addListener(this);
    startButton->addListener(this);
    setBounds(0, 0, width, height);
}

ProgBar::~ProgBar()
{
    handOver().removeChangeListener(this);
    // A transfer this dialog armed ends with it: no reply may look for it later.
    handOver().disarmTransfer(this, true);
    removeAllChildren();
}

FIFO_Class& ProgBar::handOver() const
{
    return *engine.rl6.fifo;
}

bool ProgBar::ownsTransfer() const
{
    return handOver().claimTransfer(this, single == 1);
}

juce::String ProgBar::Object_Name(int t)
{
    switch (t)
    {
    case kObjIntonation:
        return "Intonation Table";
    case kObjSong:
        return "Songs";
    case kObjKeymap:
        return "Keymaps";
    case kObjProgram:
        return "Programs";
    case kObjAlgorithm:
        return "Algs";
    case kObjFXPreset:
        return "FX Presets";
    case kObjSetup:
        return "Multi";
    case kObjFXChain:
        return "FX Chains";
    case kObjSample:
        return "Samples";
    case kObjShiftPattern:
        return "Shift Patterns";
    case kObjVelocityPattern:
        return "Velocity Patterns";
    default:
        return {};
    }
}

int ProgBar::chainSuccessor(int t)
{
    switch (t)
    {
    case kObjProgram:
        return kObjAlgorithm;
    case kObjAlgorithm:
        return kObjFXChain;
    case kObjFXChain:
        return kObjSetup;
    case kObjSetup:
        return kObjKeymap;
    case kObjKeymap:
        return kObjSample;
    case kObjSample:
        return kObjIntonation;
    case kObjIntonation:
        return kObjShiftPattern;
    case kObjShiftPattern:
        return kObjVelocityPattern;
    case kObjVelocityPattern:
        return kObjSong;
    default:
        return 0;
    }
}

void ProgBar::setStripFill(int width)
{
    stripFill.setBounds(stripFill.getX(), stripFill.getY(), width, 24);
}

void ProgBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x88000000));
    g.setColour(juce::Colour(0xFF050606));
    g.fillRoundedRectangle(0.0f, 0.0f, 384.0f, 24.0f, 10.0f);
}

void ProgBar::ShowMe(int newType, int newDirection, int newSingle, int)
{
    single = newSingle;
    if (single == 1)
    {
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &firstField, &lastField, &fromLabel, &toLabel, cancelButton.get(), startButton.get()})
            c->setVisible(false);
        firstId = lastId = 1;
        return;
    }
    if (newType == kAllTypes)
    {
        type = kObjProgram;
        chain = true;
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{&firstField, &lastField, &fromLabel, &toLabel})
            c->setVisible(false);
    }
    else
    {
        type = newType;
        chain = false;
    }
    direction = newDirection;
    switch (type)
    {
    case kObjIntonation:
        firstId = 1, lastId = 127;
        break;
    case kObjSong:
    case kObjSample:
    case kObjShiftPattern:
    case kObjVelocityPattern:
        firstId = 1, lastId = 8191;
        break;
    case kObjAlgorithm:
        firstId = 1, lastId = 2560;
        break;
    case kObjKeymap:
    case kObjProgram:
    case kObjSetup:
    case kObjFXChain:
        firstId = 4096, lastId = 8191;
        break;
    default:
        firstId = 0, lastId = 4096;
        break;
    }
    if (direction == kReceive)
    {
        ValueChangedRec(0);
        title.setText("Receive " + Object_Name(type), juce::dontSendNotification);
    }
    else if (direction == kTransmit)
        title.setText("Transmit " + Object_Name(type), juce::dontSendNotification);
    firstField.setText(juce::String(firstId), false);
    lastField.setText(juce::String(lastId), false);
    status.setText({}, juce::dontSendNotification);
}

void ProgBar::Action_Button(QelBut* button, int)
{
    if (button == startButton.get() && direction == kReceive)
        Start_Receive();
    else if (button == cancelButton.get())
        // The owner closes the dialog a little later; nothing it asked for is acted on
        // from here on.
        handOver().disarmTransfer(this);
}

void ProgBar::Start_Receive()
{
    setStripFill(1);
    int first = readIdField(firstField.getText());
    int last = readIdField(lastField.getText());
    if (type == kObjProgram || type == kObjSetup)
    {
        first = juce::jmin(first, 8190);
        last = juce::jmin(last, 8191);
    }
    else if (type == kObjFXChain)
    {
        first = juce::jmin(first, 8191);
        last = juce::jmin(last, 8192);
    }
    first = juce::jmax(first, 1);
    last = juce::jmax(last, first);
    firstField.setText(juce::String(first), false);
    lastField.setText(juce::String(last), false);
    firstField.setEnabled(false);
    lastField.setEnabled(false);
    firstId = first;
    lastId = last;

    static constexpr int fetchable[] = {kObjIntonation,   kObjSong,           kObjKeymap,  kObjAlgorithm,
                                        kObjFXPreset,     kObjSetup,          kObjFXChain, kObjSample,
                                        kObjShiftPattern, kObjVelocityPattern};
    const int fetchType = std::find(std::begin(fetchable), std::end(fetchable), type) != std::end(fetchable)
                              ? type
                              : (int)kObjProgram;

    cancelButton->SetButtonBounds(690, 340, 90, 30);
    startButton->setVisible(false);

    handOver().armTransfer(TransferState::kRangeReceive, fetchType, first, last, this);
    Open_Object(fetchType, first);
}

void ProgBar::sendRequest(const std::optional<juce::MemoryBlock>& body)
{
    if (body) engine.SEND_velm_SYSEX(*body);
}

void ProgBar::Open_Object(int t, int id)
{
    if (!ownsTransfer()) return;
    const auto transfer = handOver().getTransfer();
    if (!transfer.active) return;
    if (id <= transfer.lastId)
    {
        // An id the request cannot carry ends the range: asking would address another object.
        if (auto request = SysexMessage::objectInfoRequest(t, id))
        {
            sendRequest(request);
            return;
        }
    }
    endRange();
}

void ProgBar::endRange()
{
    const int mode = handOver().getTransfer().mode;
    handOver().endTransfer();
    handOver().modifyTransfer([](TransferState& s) { s.currentId = 0; });
    if (mode != TransferState::kRangeReceive) return; // a read-back ends with the state word alone

    if (const int next = chainSuccessor(type); chain && next != 0)
    {
        type = next;
        title.setText("Receive " + Object_Name(type), juce::dontSendNotification);
        Start_Receive();
        return;
    }
    tellCancelListeners(); // may delete this dialog: nothing after it
}

void ProgBar::tellCancelListeners()
{
    cancelButton->notifyListeners();
}

void ProgBar::Get_Opened_Obj(int offset, int length)
{
    const auto t = handOver().modifyTransfer(
        [offset](TransferState& s)
        {
            s.offset = offset;
            return std::make_pair(s.type, s.currentId);
        });
    ValueChangedRec(0);
    sendRequest(SysexMessage::objectDataRequest(t.first, t.second, offset, length));
}

void ProgBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &handOver()) return;
    juce::MemoryBlock message;
    int word = 0;
    juce::uint64 sequence = 0;
    handOver().readSlot(message, word, sequence);
    if (word == FIFO_Class::kMessageWaiting && message.getSize() > 0)
    {
        // Each message is acted on once, however many change messages reach this dialog.
        if (seenAny && sequence == lastSequence) return;
        seenAny = true;
        lastSequence = sequence;
        if (ownsTransfer()) RECEIVE_DATA(message);
    }
    else if (word == FIFO_Class::kTransferEnded && notifyWhenDone && handOver().claimTransfer(this, false))
        tellCancelListeners();
}

void ProgBar::RECEIVE_DATA(juce::MemoryBlock& message)
{
    const int n = (int)juce::jmin<size_t>(message.getSize(), 1 << 24);
    const auto* m = static_cast<const juce::uint8*>(message.getData());
    if (n <= kCommandAt) return;
    const int command = m[kCommandAt];
    if (command == SysexMessage::kObjectCommand || command == SysexMessage::kObjectCommandB)
    {
        I_O_I_Receive(message);
        return;
    }
    if (n < kBufferMinimum) return;
    const int location = m[7], part = m[8], element = m[9];
    auto& f = handOver();
    switch (command)
    {
    case SysexMessage::kClassProgram:
        f.ReceiveBUFR_Program(message, location, part, element);
        break;
    case SysexMessage::kClassSetup:
        f.ReceiveBUFR_Setup(message, part, element);
        break;
    case SysexMessage::kClassMaster:
        f.ReceiveBUFR_Master(message, part);
        break;
    case SysexMessage::kClassFXChain:
        f.ReceiveROMCur(message);
        break;
    default:
        break;
    }
}

void ProgBar::I_O_I_Receive(juce::MemoryBlock& message)
{
    const int n = (int)juce::jmin<size_t>(message.getSize(), std::numeric_limits<int>::max());
    const auto* m = static_cast<const juce::uint8*>(message.getData());
    if (n <= kSubAt || !handOver().getTransfer().active) return;
    switch (m[kSubAt])
    {
    case SysexMessage::kInfoReply:
        receiveInfo(m, n);
        break;
    case SysexMessage::kDataReply:
        receiveData(m, n);
        break;
    case SysexMessage::kRefusal:
        receiveRefusal(m, n);
        break;
    default:
        break; // acknowledgements and anything else
    }
}

namespace
{
// True when the reply names the object being fetched.
bool namesCurrent(const juce::uint8* m, const TransferState& t)
{
    return SysexMessage::readLowFirstPair(m + kTypeAt) == t.type &&
           SysexMessage::readLowFirstPair(m + kIdAt) == t.currentId;
}
} // namespace

void ProgBar::receiveInfo(const juce::uint8* m, int n)
{
    if (n < kInfoMinimum) return;
    const auto t = handOver().getTransfer();
    if (!namesCurrent(m, t)) return; // a late answer to an earlier request
    const int size = SysexMessage::readLowFirstTriple(m + kInfoSizeAt);

    name.clear();
    nameBlock.setSize(kNameLength, true);
    auto* block = static_cast<juce::uint8*>(nameBlock.getData());
    for (int i = 0; i < kNameLength; ++i)
    {
        const int at = kInfoNameAt + i;
        const juce::uint8 c = at < n && m[at] >= 0x14 && m[at] <= 0x7F ? m[at] : (juce::uint8)' ';
        name += (juce::juce_wchar)c;
        block[i] = c;
    }

    const bool fetching = t.mode == TransferState::kRangeReceive || t.mode == TransferState::kSingleReadBack;
    handOver().modifyTransfer(
        [size, fetching](TransferState& s)
        {
            s.replySize = size;
            s.accumulator.reset();
            if (fetching) s.totalSize = size;
        });
    if (!fetching) return;
    if (size <= 0)
    {
        // Nothing to fetch: asking for no bytes would wait for an answer that adds nothing.
        nextObject();
        return;
    }
    Get_Opened_Obj(0, juce::jmin(size, kMaxChunk));
}

void ProgBar::receiveData(const juce::uint8* m, int n)
{
    if (n < kDataMinimum) return;
    const auto t = handOver().getTransfer();
    if (!namesCurrent(m, t) || SysexMessage::readLowFirstTriple(m + kDataOffsetAt) != t.offset) return;
    if (t.totalSize <= 0) return; // nothing is stored and nothing more is asked for
    const int length = SysexMessage::readLowFirstTriple(m + kDataLengthAt);
    const auto chunk = qelclass::DATA_UN_PACK(m + kDataPackedAt, (size_t)(n - kDataTrailer - kDataPackedAt));
    const int chunkSize = (int)chunk.getSize();

    juce::MemoryBlock object;
    bool complete = true;
    int have = 0;
    handOver().modifyTransfer(
        [&](TransferState& s)
        {
            s.replySize = length;
            if (s.totalSize > chunkSize)
            {
                const int room = s.totalSize - (int)s.accumulator.getSize();
                const int take = juce::jmin(length, chunkSize, room);
                if (take > 0) s.accumulator.append(chunk.getData(), (size_t)take);
                have = (int)s.accumulator.getSize();
                if (have < s.totalSize)
                    complete = false;
                else
                    object = s.accumulator;
            }
            else
                object = chunk;
        });
    if (!complete)
    {
        Get_Opened_Obj(have, juce::jmin(kMaxChunk, t.totalSize - have));
        return;
    }

    if (length <= (int)object.getSize() + 1) storeObject(object);

    if (t.mode == TransferState::kRangeReceive)
        nextObject();
    else if (t.mode == TransferState::kSingleReadBack)
        handOver().endTransfer();
}

void ProgBar::storeObject(const juce::MemoryBlock& object)
{
    const auto t = handOver().getTransfer();
    auto* store = engine.rl6.storeFor(t.type);
    if (store == nullptr) return;
    juce::MemoryBlock payload;
    if (t.type != kObjAlgorithm) payload.append(nameBlock.getData(), nameBlock.getSize());
    payload.append(object.getData(), object.getSize());
    store->bank.ReplaceItem(t.currentId, payload); // an id without a slot in the bank is not stored
}

void ProgBar::receiveRefusal(const juce::uint8* m, int n)
{
    if (n < kRefusalMinimum) return;
    const auto t = handOver().getTransfer();
    if (!namesCurrent(m, t)) return;
    if (m[kRefusalReasonAt] == kBadTypeOrId)
    {
        // The instrument has no such object: neither has the bank any more.
        name.clear();
        nameBlock.reset();
        if (auto* store = engine.rl6.storeFor(t.type);
            store != nullptr && store->bank.recordLength(t.currentId) > 0)
            store->bank.RemoveItem(t.currentId);
    }
    // Any refusal is the instrument's last word on this object: go on with the next.
    ValueChangedRec(0);
    nextObject();
}

void ProgBar::nextObject()
{
    const auto next = handOver().modifyTransfer(
        [](TransferState& s)
        {
            ++s.currentId;
            return std::make_pair(s.type, s.currentId);
        });
    Open_Object(next.first, next.second);
}

void ProgBar::ValueChangedRec(int)
{
    const int current = handOver().getTransfer().currentId;
    if (name.isNotEmpty())
        status.setText("Receiving ID#: " + juce::String(current) + " " + name, juce::dontSendNotification);
    else
        status.setText("Checking...  ID#: " + juce::String(current), juce::dontSendNotification);

    int width = 0;
    if (firstId != lastId)
    {
        width = (int)(384.0 * (double)(current - firstId) / (double)(lastId - firstId));
        if (width < 0) width = 1;
    }
    setStripFill(width);
}
