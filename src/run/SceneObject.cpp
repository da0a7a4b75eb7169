/*
 * Saves a battle's state as JSON and restores it. Writing has two forms with the same fields in
 * the same order: ToJson builds a tree, and ToJsonText writes the characters straight through
 * SnapshotText, reusing the texts of cards and statuses from earlier snapshots. LoadJsonText reads
 * into a copy, drops cards that the caller's check does not know, and then replaces the object.
 * The lookup by column and row is not part of the saved text, so BuildSlotIndex has to be called
 * after a load before GetSlotData can find the loaded slots.
 */
#include "run/SceneObject.h"

#include "run/RecordText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tovran {
namespace {

// null when there is no summon card.
OrderedJson SummonToJson(const ItemDataPtr& card) {
    return card ? ToJson(*card) : OrderedJson(nullptr);
}

// A missing key leaves the card as it was, while an explicit null clears it. On a strict path a
// faulty card throws to the caller. On a lenient path the fault is noted and the old card stays.
void ReadSummon(const Json& j, JsonPath& path, const char* name, ItemDataPtr& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        out = nullptr;
        return;
    }
    // Declared outside the try block so that the field's name is still part of the path when the
    // catch block reports the fault.
    auto scope = path.Field(name);
    if (!path.lenient()) {
        ReadJson(*it, path, out);
        return;
    }
    try {
        // Read into a local first, so a card that fails halfway does not replace the one in out.
        ItemDataPtr read;
        ReadJson(*it, path, read);
        out = std::move(read);
    } catch (const std::exception& fault) {
        path.Skipped(fault);
    }
}

// Empty pointers are removed as well, but without an entry in dropped, since they have no ID to
// report. The cards that stay keep their order.
void DropUnknown(ItemDataList& cards, const CardCheck& known, std::vector<int>& dropped) {
    std::erase_if(cards, [&](const ItemDataPtr& card) {
        if (!card) return true;
        if (known(card->itemID)) return false;
        dropped.push_back(card->itemID);
        return true;
    });
}

void DropUnknown(ItemDataPtr& card, const CardCheck& known, std::vector<int>& dropped) {
    if (card && !known(card->itemID)) {
        dropped.push_back(card->itemID);
        card = nullptr;
    }
}

}  // namespace

// Leaves a fresh Status rather than null, so the player's status can be used at once. The turn
// number, objectID, hasBoss, the random seeds and the slot index keep their values.
void SceneObject::ClearAll() {
    playerStatus = std::make_shared<Status>();
    playerBuffDatas.clear();
    slotDatas.clear();
    libraryCardDatas.clear();
    discardCardDatas.clear();
    handCardDatas.clear();
    equippedCardDatas.clear();
    playerCardDatas.clear();
    librarySummonCardData = nullptr;
    discardSummonCardData = nullptr;
}

// Reads the index made by BuildSlotIndex, not slotDatas. It uses find because the bracket operator
// would add an empty column for a place outside the board.
SlotDataPtr SceneObject::GetSlotData(int col, int row) const {
    auto column = colSlotDatas.find(col);
    if (column == colSlotDatas.end()) return nullptr;
    auto slot = column->second.find(row);
    return slot == column->second.end() ? nullptr : slot->second;
}

void SceneObject::BuildSlotIndex(int maxCol) {
    colSlotDatas.clear();
    // The bare bracket access creates an empty column. The columns that exist afterwards define
    // the board's width: with maxCol 3 they are 0, 1 and 2, and a slot with x 3 is refused below.
    // Rows have no such limit.
    for (int col = 0; col < maxCol; ++col) colSlotDatas[col];
    for (const SlotDataPtr& slot : slotDatas) {
        if (!slot) continue;
        const std::string place =
            std::to_string(slot->coord.x) + ", " + std::to_string(slot->coord.y);
        auto column = colSlotDatas.find(slot->coord.x);
        if (column == colSlotDatas.end()) {
            engine::Log::Error("battle snapshot: slot (" + place + ") lies outside the board of " +
                               std::to_string(maxCol) + " columns; left out");
            continue;
        }
        // emplace does not overwrite, so the first slot at a place wins. A slot left out here is
        // missing from the index only; it stays in slotDatas and is saved again.
        if (!column->second.emplace(slot->coord.y, slot).second) {
            engine::Log::Error("battle snapshot: a second slot at (" + place + "); left out");
        }
    }
}

// The keys and their order must match SnapshotText::Scene, which writes the same record as text. A
// new field has to be added in both and in ReadJson.
OrderedJson ToJson(const SceneObject& scene) {
    OrderedJson out = OrderedJson::object();
    PutRecord(out, "playerStatus", scene.playerStatus);
    out["playerBuffDatas"] = ToJson(scene.playerBuffDatas);
    out["slotDatas"] = ToJson(scene.slotDatas);
    out["libraryCardDatas"] = ToJson(scene.libraryCardDatas);
    out["discardCardDatas"] = ToJson(scene.discardCardDatas);
    out["handCardDatas"] = ToJson(scene.handCardDatas);
    out["equippedCardDatas"] = ToJson(scene.equippedCardDatas);
    out["playerCardDatas"] = ToJson(scene.playerCardDatas);
    out["librarySummonCardData"] = SummonToJson(scene.librarySummonCardData);
    out["discardSummonCardData"] = SummonToJson(scene.discardSummonCardData);
    out["gameTurn"] = scene.gameTurn;
    out["objectID"] = scene.objectID;
    out["hasBoss"] = scene.hasBoss;
    out["randomSeeds"] = ToJson(scene.randomSeeds);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, SceneObject& out) {
    JsonObject o(j, path);
    // The two summon cards are skipped in the chain and read after it by ReadSummon, because they
    // may be null.
    o.Get("playerStatus", out.playerStatus)
        .Get("playerBuffDatas", out.playerBuffDatas)
        .Get("slotDatas", out.slotDatas)
        .Get("libraryCardDatas", out.libraryCardDatas)
        .Get("discardCardDatas", out.discardCardDatas)
        .Get("handCardDatas", out.handCardDatas)
        .Get("equippedCardDatas", out.equippedCardDatas)
        .Get("playerCardDatas", out.playerCardDatas)
        .Skip("librarySummonCardData")
        .Skip("discardSummonCardData")
        .Get("gameTurn", out.gameTurn)
        .Get("objectID", out.objectID)
        .Get("hasBoss", out.hasBoss)
        .Get("randomSeeds", out.randomSeeds)
        .Done();
    ReadSummon(j, path, "librarySummonCardData", out.librarySummonCardData);
    ReadSummon(j, path, "discardSummonCardData", out.discardSummonCardData);
}

namespace {

// Recently written cards without buffs and their texts, by a hash of their
// numbers: the piles hold the same cards turn after turn, and a card's text
// is a pure function of those numbers.
struct CardTextMemo {
    static constexpr size_t kSlots = 256;
    // Must stay at 255 or below, because Slot::size holds the length in one byte.
    static constexpr size_t kMaxText = 120;
    struct Slot {
        std::array<int, 4> numbers{};
        uint8_t size = 0;  // 0: empty
        char text[kMaxText];
    };
    std::array<Slot, kSlots> slots;
};

// Gives the one slot where these numbers may be kept. Different cards can share a slot, so the
// caller must compare the numbers before using the text. The table is separate for each thread and
// needs no lock.
CardTextMemo::Slot& CardSlot(const std::array<int, 4>& numbers) {
    thread_local CardTextMemo memo;
    uint64_t hash = 0x9e3779b97f4a7c15ull;
    // The cast to uint32_t keeps a negative number from filling the upper half of the 64 bits by
    // sign extension. The slot is taken from the upper 32 bits, where the multiplications have
    // mixed the input best.
    for (int v : numbers) hash = (hash ^ static_cast<uint32_t>(v)) * 0xff51afd7ed558ccdull;
    return memo.slots[static_cast<size_t>(hash >> 32) % CardTextMemo::kSlots];
}

// What the statuses of the last snapshots were written as: the player's
// first, then each slot's in board order. From one turn to the next most of
// their entries are the same.
RecordText::StatusListMemo& StatusMemo(size_t place) {
    thread_local std::vector<RecordText::StatusListMemo> memos;
    // Growing the vector can move its elements, so a returned reference holds only until a call
    // with a higher place. The callers pass it straight to StatusText and do not keep it.
    if (place >= memos.size()) memos.resize(place + 1);
    return memos[place];
}

// The snapshot is written every turn of every battle, so its text is made
// directly (see RecordText).
class SnapshotText : public RecordText {
public:
    using RecordText::RecordText;

    // The snapshot's fields follow one another in a known order, the player's
    // status (which may be absent) first: the commas are told here, without
    // the bookkeeping of an open object.
    void Scene(const SceneObject& scene) {
        Put('{');
        // The place is used up even when the player has no status, so the first slot gets place 1
        // in either case and meets its own memo from the last snapshot.
        const size_t place = statusPlace_++;
        if (scene.playerStatus) {
            KeyText("playerStatus");
            StatusText(*scene.playerStatus, StatusMemo(place));
            // The next key is written without a comma of its own, so the comma belongs to the
            // status and is left out along with it.
            Put(',');
        }
        KeyText("playerBuffDatas");
        Buffs(scene.playerBuffDatas);
        NextKeyText("slotDatas");
        Records(scene.slotDatas, [this](const SlotData& slot) { Slot(slot); });
        NextKeyText("libraryCardDatas");
        Cards(scene.libraryCardDatas);
        NextKeyText("discardCardDatas");
        Cards(scene.discardCardDatas);
        NextKeyText("handCardDatas");
        Cards(scene.handCardDatas);
        NextKeyText("equippedCardDatas");
        Cards(scene.equippedCardDatas);
        NextKeyText("playerCardDatas");
        Cards(scene.playerCardDatas);
        NextKeyText("librarySummonCardData");
        Summon(scene.librarySummonCardData);
        NextKeyText("discardSummonCardData");
        Summon(scene.discardSummonCardData);
        NextKeyText("gameTurn");
        Int(scene.gameTurn);
        NextKeyText("objectID");
        Int(scene.objectID);
        NextKeyText("hasBoss");
        Bool(scene.hasBoss);
        NextKeyText("randomSeeds");
        RandomSeedsText(scene.randomSeeds);
        Put('}');
    }

private:
    void Buffs(const std::vector<BuffData>& buffs) {
        IntPairs(buffs, "buffID", &BuffData::buffID, "times", &BuffData::times);
    }
    void Card(const ItemData& card) {
        // Cards with buffs go round the memo, because its key is the four numbers and says nothing
        // about buffs. Two such cards could otherwise get each other's text.
        if (!card.buffDatas.empty()) {
            CardFields(card);
            return;
        }
        const std::array<int, 4> numbers = {card.itemID, card.cardLevel, card.maxCardLevel,
                                            card.damage};
        CardTextMemo::Slot& slot = CardSlot(numbers);
        // The size test is needed besides the comparison: an unused slot holds four zeros and
        // would match a card whose numbers are all 0.
        if (slot.size > 0 && slot.numbers == numbers) {
            Put(slot.text, slot.size);
            return;
        }
        // The card is written straight into the output and then copied from there into the memo.
        // The view has to be used before anything more is written, since the output may move when
        // it grows.
        const size_t start = Written();
        CardFields(card);
        const std::string_view text = WrittenSince(start);
        // A longer text is already in the output and is just not remembered. The slot then keeps
        // its former card, whose numbers and text still belong together.
        if (text.size() <= CardTextMemo::kMaxText) {
            slot.numbers = numbers;
            slot.size = static_cast<uint8_t>(text.size());
            std::memcpy(slot.text, text.data(), text.size());
        }
    }
    // These are the fields the memo relies on. A further field of ItemData written here must also
    // join the numbers in Card, or a remembered text could be given to a card that differs in it.
    void CardFields(const ItemData& card) {
        Put('{');
        KeyText("itemID");
        Int(card.itemID);
        NextKeyText("cardLevel");
        Int(card.cardLevel);
        NextKeyText("maxCardLevel");
        Int(card.maxCardLevel);
        NextKeyText("damage");
        Int(card.damage);
        NextKeyText("buffDatas");
        Buffs(card.buffDatas);
        Put('}');
    }
    void Cards(const ItemDataList& cards) {
        Records(cards, [this](const ItemData& card) { Card(card); });
    }
    void Summon(const ItemDataPtr& card) {
        if (card)
            Card(*card);
        else
            Put("null", 4);
    }
    // A slot's fields follow one another in a known order: each key is
    // written with the comma before it, without the bookkeeping of an open
    // object.
    void Slot(const SlotData& slot) {
        Put('{');
        KeyText("unitID");
        Int(slot.unitID);
        NextKeyText("objectID");
        Int(slot.objectID);
        NextKeyText("coord");
        Put('{');
        KeyText("m_X");
        Int(slot.coord.x);
        NextKeyText("m_Y");
        Int(slot.coord.y);
        Put('}');
        // Counted for a slot without a status too, so the slots after it keep their places: the
        // player has 0, the first slot written 1, the second 2.
        const size_t place = statusPlace_++;
        if (slot.unitStatus) {
            NextKeyText("unitStatus");
            StatusText(*slot.unitStatus, StatusMemo(place));
        }
        NextKeyText("buffDatas");
        Buffs(slot.buffDatas);
        NextKeyText("unitCardDatas");
        Cards(slot.unitCardDatas);
        Put('}');
    }

    // Starts at 0 with each writer, so a SnapshotText must write a single snapshot. A second one
    // through the same object would go on counting and miss the memos of the first.
    size_t statusPlace_ = 0;
};

}  // namespace

std::string SceneObject::ToJsonText() const {
    std::string text;
    // Room is set aside at once so that a text up to this length grows without being moved.
    text.reserve(65536);
    SnapshotText(text).Scene(*this);
    return text;
}

bool SceneObject::LoadJsonText(const std::string& text, const CardCheck& knownCard) {
    // Starts as a copy of this object, so fields that the text does not name keep their present
    // values. The result is assigned back only after the text has been read and its cards checked;
    // on failure that assignment is never reached.
    SceneObject loaded = *this;
    if (!SaveJson::LoadRecord(text, "battle snapshot", loaded)) return false;
    // An empty check means that cards are taken as they are. With one, the IDs dropped from the
    // piles, the summon cards and the slots are gathered into a single message, and the load still
    // succeeds without those cards.
    if (knownCard) {
        std::vector<int> dropped;
        for (ItemDataList* pile :
             {&loaded.libraryCardDatas, &loaded.discardCardDatas, &loaded.handCardDatas,
              &loaded.equippedCardDatas, &loaded.playerCardDatas}) {
            DropUnknown(*pile, knownCard, dropped);
        }
        DropUnknown(loaded.librarySummonCardData, knownCard, dropped);
        DropUnknown(loaded.discardSummonCardData, knownCard, dropped);
        for (const SlotDataPtr& slot : loaded.slotDatas)
            if (slot) DropUnknown(slot->unitCardDatas, knownCard, dropped);
        if (!dropped.empty()) {
            engine::Log::Error("battle snapshot: left out cards that no card table knows (" +
                               SaveJson::JoinIDs(dropped) + ")");
        }
    }
    *this = std::move(loaded);
    return true;
}

}  // namespace tovran
