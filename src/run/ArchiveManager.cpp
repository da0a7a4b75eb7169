/*
 * Carries a run from its creation to the history: it builds the run, saves it between battles,
 * snapshots the battle in progress, and archives the run on a win, a loss or a surrender.
 * currentArchive and archiveObject.archive point at the same run, sceneObject is the last battle
 * snapshot, and archiveDB is the history with the rewards carried forward. A run normally moves
 * from Fight to Reward to Shop and back to Fight one scene further on. At its end the history has
 * to be stored before the run's files are deleted, and Update repeats that step until it succeeds.
 */
#include "run/ArchiveManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "bridge/InterfaceView.h"
#include "data/BackPackDB.h"
#include "data/CustomDB.h"
#include "data/DataManager.h"
#include "data/DifficultyDB.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/ListRandomUtility.h"
#include "data/RandomManager.h"
#include "data/SceneDB.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"
#include "engine/ui/Screen.h"
#include "run/RunHelpers.h"
#include "run/RunServices.h"
#include "run/SaveManager.h"

namespace tovran {
namespace {
using run::NewEffect;
using run::Table;
using run::Truncated;

// Keeps the text of a stored record that cannot be read at all as a copy in
// a save file of its own beside the others, on disk before anything writes
// over the original, and says where.
void KeepUnreadable(const StringKey& key, const std::string& text, const std::string& report) {
    // The file "Achieve" gets its copy in "Achieve-unreadable". A later unreadable text under the
    // same key takes the place of the earlier copy.
    const std::string aside = key.file + "-unreadable";
    SaveManager::SetString(key.name, text, aside);
    engine::SaveFiles::Flush();
    engine::Log::Error(report + "; its text is kept in " +
                       (engine::SaveFiles::Directory() / SaveManager::FullName(aside)).string() +
                       " under the key " + key.name);
}

// Bound on the redraws of one challenge modifier: content that offers no
// compatible modifier must not stall the menu.
constexpr int kMaxCustomDraws = 1000;
// The two cards whose damage grows in battle and is kept in the snapshot.
constexpr int kGrowingDamageCards[] = {346, 322};

// Clearing keeps the vector's capacity, so a reused record needs no new allocation while the
// number of buffs does not grow. Null buffs are left out.
void FillBuffDatas(std::vector<BuffData>& out, const BuffList& buffs) {
    out.clear();
    for (const BuffPtr& buff : buffs)
        if (buff) out.push_back({buff->ID, buff->times});
}

// The saved form of the card, written over every field of `data`.
void FillItemData(ItemData& data, const Item& card) {
    data.itemID = card.ID;
    // Card 346 with a damage of 12 is saved with 12; a card outside the list is saved with 0,
    // whatever its damage is.
    data.damage = std::find(std::begin(kGrowingDamageCards), std::end(kGrowingDamageCards),
                            card.ID) != std::end(kGrowingDamageCards)
                      ? Truncated(card.GetBasicAttribute(AttributeType::Damage))
                      : 0;
    data.cardLevel = Truncated(card.GetBasicAttribute(AttributeType::CardLevel));
    data.maxCardLevel = Truncated(card.GetBasicAttribute(AttributeType::MaxCardLevel));
    FillBuffDatas(data.buffDatas, card.buffs);
}

// The snapshot is taken at the start of every player turn, mostly of the
// same cards and slots as the last one: a record of the last snapshot that
// nothing else holds is written over where it stands rather than dropped and
// made anew. The next record of `list` to fill, at place `used`.
template <class T>
T& Refilled(std::vector<std::shared_ptr<T>>& list, size_t& used) {
    // With three records and `used` at 1, the second record is returned and `used` becomes 2. With
    // `used` at 3, a null pointer is appended, which the check below turns into a new record.
    std::shared_ptr<T>& at = used < list.size() ? list[used] : list.emplace_back();
    ++used;
    // A use count of 1 means that this list is the sole holder. A record held elsewhere is
    // replaced, so the other holder keeps what it has. A reused record still carries its old
    // values, which is why the callers write each field again.
    if (!at || at.use_count() != 1) at = std::make_shared<T>();
    return *at;
}

// The pile's saved cards, in pile order, in place of those `datas` held.
void RefillCardDatas(ItemDataList& datas, const ItemList& cards) {
    size_t used = 0;
    for (const ItemPtr& card : cards)
        if (card) FillItemData(Refilled(datas, used), *card);
    // Cuts off what the last snapshot had beyond this one: five saved cards followed by a pile of
    // three leaves three records.
    datas.resize(used);
}

// True for a weak pointer that was never given an owner. Testing expired() would not do, as it is
// also true when the owner existed and is gone; comparing by owner tells the two apart.
template <class T>
bool OwnsNothing(const std::weak_ptr<T>& owner) {
    return !owner.owner_before(std::weak_ptr<T>{}) && !std::weak_ptr<T>{}.owner_before(owner);
}

// The snapshot's copy of a unit's basic status, as Clone makes it: the same
// kind, random count and owners, with the entries in order and no empty slot.
// No entry is written in place while another status holds it (a status sets
// a shared entry by a new one, and every other writer writes a clone), so the
// copy shares the entries instead of cloning each one. A clone leaves an
// entry's text out: a status with a text in an entry is cloned as before.
StatusPtr SnapshotOf(const Status& basic) {
    const std::vector<DataPtr>& entries = basic.GetDataList();
    // One entry with a text is enough to send the whole status through Clone.
    for (const DataPtr& d : entries)
        if (d && !d->strValue.empty()) return basic.Clone();
    StatusPtr copy = MakePooled<Status>();
    copy->effectiveType = basic.effectiveType;
    copy->randomCount = basic.randomCount;
    copy->unit = basic.unit;
    copy->item = basic.item;
    copy->AddShared(basic);
    return copy;
}

// The status of an empty slot, as a new one is: the last snapshot's when
// nothing else holds it and it still is as new (the board's empty slots stay
// empty turn after turn), else a new one.
void RefreshEmpty(StatusPtr& status) {
    if (status && status.use_count() == 1 && status->list.empty() &&
        status->effectiveType == EffectiveType::AllEffective && status->randomCount == 0 &&
        !status->removeOthers && OwnsNothing(status->unit) && OwnsNothing(status->item))
        return;
    status = std::make_shared<Status>();
}

// The saved summon card, or none.
void RefillSummon(ItemDataPtr& data, const ItemPtr& card) {
    // A null card has to reset the record, or the summon card of an earlier turn would stay in the
    // snapshot.
    if (!card) {
        data = nullptr;
        return;
    }
    if (!data || data.use_count() != 1) data = std::make_shared<ItemData>();
    FillItemData(*data, *card);
}

// The saved buffs in the battle services' own type. The helpers below convert cards, slots and the
// whole scene in the same way, so the battle code does not depend on the save types.
std::vector<BattleServices::SavedBuff> SavedBuffsOf(const std::vector<BuffData>& buffs) {
    std::vector<BattleServices::SavedBuff> out;
    for (const BuffData& b : buffs) out.push_back({b.buffID, b.times});
    return out;
}

// The damage is passed on as saved, so it is 0 for cards outside kGrowingDamageCards.
BattleServices::SavedCard ToSavedCard(const ItemData& data) {
    BattleServices::SavedCard card;
    card.itemID = data.itemID;
    card.cardLevel = data.cardLevel;
    card.maxCardLevel = data.maxCardLevel;
    card.damage = data.damage;
    card.buffDatas = SavedBuffsOf(data.buffDatas);
    return card;
}

// Keeps the pile order. Null records are skipped, so the result can be shorter than the input.
std::vector<BattleServices::SavedCard> ToSavedCards(const ItemDataList& datas) {
    std::vector<BattleServices::SavedCard> out;
    for (const ItemDataPtr& data : datas)
        if (data) out.push_back(ToSavedCard(*data));
    return out;
}

// The saved coordinate holds the column in x and the row in y. The status is passed on by its
// pointer, while buffs and cards are converted one by one.
BattleServices::SavedSlot ToSavedSlot(const SlotData& data) {
    BattleServices::SavedSlot slot;
    slot.unitID = data.unitID;
    slot.objectID = data.objectID;
    slot.col = data.coord.x;
    slot.row = data.coord.y;
    slot.unitStatus = data.unitStatus;
    slot.buffDatas = SavedBuffsOf(data.buffDatas);
    slot.unitCardDatas = ToSavedCards(data.unitCardDatas);
    return slot;
}

// The whole snapshot as the battle managers read it when a battle resumes.
BattleServices::Snapshot ToBattleSnapshot(const SceneObject& scene) {
    BattleServices::Snapshot snapshot;
    snapshot.gameTurn = scene.gameTurn;
    snapshot.hasBoss = scene.hasBoss;
    snapshot.playerStatus = scene.playerStatus;
    snapshot.playerBuffDatas = SavedBuffsOf(scene.playerBuffDatas);
    snapshot.libraryCardDatas = ToSavedCards(scene.libraryCardDatas);
    snapshot.handCardDatas = ToSavedCards(scene.handCardDatas);
    snapshot.discardCardDatas = ToSavedCards(scene.discardCardDatas);
    snapshot.equippedCardDatas = ToSavedCards(scene.equippedCardDatas);
    snapshot.playerCardDatas = ToSavedCards(scene.playerCardDatas);
    // The summon cards can be absent; the fields of the result then keep their defaults.
    if (scene.librarySummonCardData)
        snapshot.librarySummonCardData = ToSavedCard(*scene.librarySummonCardData);
    if (scene.discardSummonCardData)
        snapshot.discardSummonCardData = ToSavedCard(*scene.discardSummonCardData);
    for (const SlotDataPtr& slot : scene.slotDatas)
        if (slot) snapshot.slotDatas.push_back(ToSavedSlot(*slot));
    return snapshot;
}

}  // namespace

// ---- Lifecycle -----------------------------------------------------------------

void ArchiveManager::Awake() {
    Singleton<ArchiveManager>::Awake();
    ReadOptions();
    // The order matters: LoadGameTurn ignores a snapshot when LoadArchive has found no run to
    // continue.
    LoadArchive();
    LoadGameTurn();
}

void ArchiveManager::Start() {
    // A device saving power runs the game at half the frame rate; otherwise
    // at the rate the player chose in the options (60 until then). Read once
    // the scene's managers (the save store among them) have all woken.
    const int chosen = SaveManager::Get(SaveKeys::FrameRate);
    // Power saving goes first: a chosen rate of 120 still gives 30. Without it 120 is used as
    // chosen, and 0 or a negative value counts as no choice and gives 60.
    engine::Screen::SetTargetFrameRate(GetSaveMode() ? 30 : (chosen > 0 ? chosen : 60));
}

// Each event joined here is left again in OnDisable; a new one has to be added to both.
void ArchiveManager::OnEnable() {
    EventManager::OnBattleEndEvent.Join(this, &ArchiveManager::OnBattleEndEvent);
    EventManager::OnGameFinishEvent.Join(this, &ArchiveManager::OnGameFinishEvent);
    EventManager::OnGameOverEvent.Join(this, &ArchiveManager::OnGameOverEvent);
    EventManager::OnUnlockUnitEvent.Join(this, &ArchiveManager::OnUnlockUnitEvent);
    GameServices::Hooks& game = GameServices::Get();
    // The hooks capture nothing and look the manager up on each call, so they can stay installed
    // after the manager is gone and then do nothing or return 0.
    game.saveGameTurn = [] {
        if (ArchiveManager* archive = GetInstance()) archive->SaveGameTurn();
    };
    game.getEndLessTimes = [] {
        ArchiveManager* archive = GetInstance();
        return archive ? archive->GetEndLessTimes() : 0;
    };
    game.killAllUnit = [] {
        if (ArchiveManager* archive = GetInstance()) archive->KillAllUnit();
    };
}

// Mirrors the four joins of OnEnable. The game hooks are left in place, as they cope with an
// absent manager themselves.
void ArchiveManager::OnDisable() {
    EventManager::OnBattleEndEvent.Leave(this, &ArchiveManager::OnBattleEndEvent);
    EventManager::OnGameFinishEvent.Leave(this, &ArchiveManager::OnGameFinishEvent);
    EventManager::OnGameOverEvent.Leave(this, &ArchiveManager::OnGameOverEvent);
    EventManager::OnUnlockUnitEvent.Leave(this, &ArchiveManager::OnUnlockUnitEvent);
}

// Takes up a clean-up that had to wait: while the flag is set, each update flushes and checks the
// stored history again.
void ArchiveManager::Update() {
    if (runFilesPendingDelete_) DeleteRunFilesWhenDurable();
}

// Copies the stored options into fields. The setters further down write store and field together,
// which keeps the copies in step with the store.
void ArchiveManager::ReadOptions() {
    cardSpeed = SaveManager::Get(SaveKeys::CardSpeedUp);
    cameraShake = SaveManager::Get(SaveKeys::CameraShake);
    descriptionFollow = SaveManager::Get(SaveKeys::DesFollow);
    hideKeyInfo = SaveManager::Get(SaveKeys::HideKeyInfo);
    showKeyCode = SaveManager::Get(SaveKeys::ShowKeyCode);
    lastPlayerID = SaveManager::Get(SaveKeys::LastPlayerID);
    const auto version = SaveManager::Get(SaveKeys::Version);
    engine::Log::InfoOf([&] { return "save version " + std::to_string(version); });
}

// ---- Loading and saving -----------------------------------------------------------

void ArchiveManager::LoadArchive() {
    // The texts are read where the store holds them: they stay as they are
    // when a key is written again.
    const std::shared_ptr<const std::string> held =
        SaveManager::GetShared(SaveKeys::ArchiveDBRecord);
    // `held` owns the text, so it has to outlive this reference.
    const std::string& text = *held;
    if (!text.empty()) {
        // Read into a local record first; archiveDB is replaced only by a complete one.
        ArchiveDB loaded;
        if (loaded.LoadJsonText(text)) {
            archiveDB = std::move(loaded);
        } else {
            // The text is set aside before the empty history takes its place, because the next
            // SaveArchive writes over the stored record.
            KeepUnreadable(SaveKeys::ArchiveDBRecord, text,
                           "the archive of runs could not be read; starting from an empty one");
            archiveDB = ArchiveDB{};
        }
    }
    const std::shared_ptr<const std::string> heldAchieve =
        SaveManager::GetShared(SaveKeys::AchieveRecord);
    const std::string& achieveText = *heldAchieve;
    // No text means nothing was saved yet; the default record stays and no error is logged.
    if (!achieveText.empty()) {
        AchieveObject loaded;
        if (loaded.LoadJsonText(achieveText)) {
            achieveObject = std::move(loaded);
        } else {
            KeepUnreadable(SaveKeys::AchieveRecord, achieveText,
                           "the achievement progress could not be read; starting afresh");
            achieveObject = AchieveObject{};
        }
    }
    // Handed over on a first start as well, with the default record.
    RunServices::LoadAchieve(achieveObject.achieveDBData);
    // Comes after the history is loaded, since the saved run is compared with the history's
    // entries.
    LoadArchiveObject();
    ShowDiamonds(archiveDB.diamonds);
}

// currentArchive is set only after the checks below have passed. Each early return leaves it as it
// was, so the menu has no run to offer from this record.
void ArchiveManager::LoadArchiveObject() {
    const std::shared_ptr<const std::string> held = SaveManager::GetShared(SaveKeys::ArchiveRecord);
    const std::string& text = *held;
    if (text.empty()) return;
    ArchiveObject loaded;
    // A text can be read without error and still hold no run, so both are tested.
    if (!loaded.LoadJsonText(text, SaveJson::TableCardCheck()) || !loaded.archive) {
        engine::Log::Error("the saved run could not be read; there is no run to continue");
        return;
    }
    ArchivePtr run = loaded.archive;
    if (IsArchived(run)) {
        // A crash came between writing the history entry and deleting the
        // run's files: the run is over, its leftovers go.
        engine::Log::Warning("the saved run " + std::to_string(run->ID) +
                             " is already in the history; its files are removed");
        DeleteRunFiles();
        return;
    }
    const int scenes = SceneCount();
    // With ten scenes the places 0 to 9 are accepted and 10 is refused. A scene count of 0 means
    // the table gave nothing to compare with, and then only a negative place is refused.
    if (run->sceneIndex < 0 || (scenes > 0 && run->sceneIndex >= scenes)) {
        engine::Log::Error("the saved run stands at scene " + std::to_string(run->sceneIndex) +
                           ", which the scene table does not have; there is no run to continue");
        return;
    }
    if (run->playerStatus && run->playerStatus->GetAttribute(AttributeType::Coin) < 0) {
        engine::Log::Warning("the saved run holds negative coins; set to 0");
        run->playerStatus->SetAttribute(AttributeType::Coin, 0);
    }
    // An absent status becomes an empty one, so the battle hook that passes on the run's status
    // hands out a real object.
    if (!run->playerStatus) run->playerStatus = std::make_shared<Status>();
    // `loaded` is moved from here on; the run is taken from archiveObject so that both members
    // refer to the same object.
    archiveObject = std::move(loaded);
    currentArchive = archiveObject.archive;
    RunServices::SetItemEffects(currentArchive->itemEffects);
    // The score belongs to the run, so it is loaded only once the run has been accepted.
    LoadScore();
}

// A run without a stored score starts with a new one instead of failing.
void ArchiveManager::LoadScore() {
    const std::shared_ptr<const std::string> text = SaveManager::GetShared(SaveKeys::ScoreRecord);
    if (text->empty()) {
        RunServices::CreateNewScore();
    } else {
        RunServices::LoadScore(*text);
    }
}

// An empty `text` means that the text is made here. A given text is stored unchecked, so it must
// be what archiveDB gives at this moment; DeleteArchiveInfo returns such a text, or an empty one
// when it added nothing.
void ArchiveManager::SaveArchive(std::string text) {
    SaveManager::Set(SaveKeys::ArchiveDBRecord,
                     text.empty() ? archiveDB.ToJsonText() : std::move(text));
}

void ArchiveManager::SaveArchiveObject() {
    if (!currentArchive) return;
    // The random streams are copied into the run just before it is written, so that ContinueGame
    // can restore them as they stood at this save. Without a RandomManager the run keeps its
    // former values.
    if (RandomManager* random = RandomManager::GetInstance()) {
        currentArchive->seed = random->GetRootSeed();
        currentArchive->randomSeeds = random->GetRandomSeed();
    }
    // The text is made from archiveObject, so it has to point at the current run first.
    archiveObject.archive = currentArchive;
    SaveManager::Set(SaveKeys::ArchiveRecord, archiveObject.ToJsonText());
}

void ArchiveManager::SaveScore(std::string json) {
    SaveManager::Set(SaveKeys::ScoreRecord, std::move(json));
}

// ---- Main menu and new runs -----------------------------------------------------------

void ArchiveManager::CreateNewGameOption() {
    // A run that has ended can still be held in currentArchive; only a state of None counts as a
    // run to continue.
    if (currentArchive && currentArchive->gameOverState == GameOverState::None) {
        RunServices::OpenContinueChoice();
    } else {
        CreateChoosePlayer();
    }
}

void ArchiveManager::CreateChoosePlayer() {
    // The current run stays as it is until the new run is started: a player
    // who backs out of the choice still has it.
    std::vector<UnitPtr> players;
    // Without a unit table the list stays empty, and the panel is opened with that empty list.
    if (auto units = Table<UnitDB>()) {
        for (const UnitPtr& unit : units->units)
            if (unit && unit->GetBasicAttribute(AttributeType::CampID) == 100)
                players.push_back(unit);
    }
    RunServices::OpenChoosePlayer(players);
}

// Builds the run, stores it and starts its battle. The unknown character is the one case that
// returns false, and it is tested before anything is changed. The chosen modifiers are not a
// parameter: they are read from the member `customs` as it stands at the call. The steps below
// build on each other, since later ones look at effects that earlier ones added.
bool ArchiveManager::CreateNewArchive(ArchiveType archiveType, int unitID, int difficultyLevel,
                                      const std::string& serverTime) {
    UnitPtr unit = FindUnit(unitID);
    if (!unit) {
        engine::Log::Error("new run: character " + std::to_string(unitID) +
                           " is not in the unit table; no run made");
        return false;
    }
    // A challenge asked for over an unfinished run gives that run up only
    // now, with the challenge's seed known: backing out of the challenge
    // before keeps it. It goes to the history as lost, not silently over.
    if (archiveType == ArchiveType::Challenge && currentArchive &&
        currentArchive->gameOverState == GameOverState::None)
        RemoveCurrentArchive();
    // Must follow the surrender above, which scores the old run and copies its score lines into
    // the history.
    RunServices::CreateNewScore();

    // A new wrapper brings a new run object. Writing over the old run instead would change the
    // entry that the history shares with it.
    archiveObject = ArchiveObject{};
    ArchivePtr run = archiveObject.archive;
    run->ID = GenerateNewID();
    run->archiveType = archiveType;
    run->unitID = unit->ID;
    run->sceneIndex = 0;
    run->archiveState = ArchiveState::Fight;
    currentArchive = run;
    scoreSentFor_.reset();
    // The new run replaces whatever the run files held.
    runFilesPendingDelete_ = false;

    // The carried start reward is used up by a normal run. A challenge leaves it waiting for the
    // next normal one.
    if (archiveType == ArchiveType::Player) {
        run->startGameReward = archiveDB.nextStartGameReward;
        archiveDB.nextStartGameReward = false;
    }

    run->itemEffects.clear();
    if (auto backPacks = Table<BackPackDB>()) {
        const int backPackID = Truncated(unit->GetBasicAttribute(AttributeType::BackPack));
        if (BackPackPtr backPack = backPacks->GetBackPackByID(backPackID)) {
            // Cloned, so that changes to the run's backpack do not reach the table shared by later
            // runs.
            for (const EffectPtr& effect : backPack->effects)
                if (effect) run->itemEffects.push_back(effect->Clone());
        }
    }

    run->playerStatus = std::make_shared<Status>();
    // Rewards carried from earlier runs split in two: entries that name a card join the backpack,
    // the rest count as coins. A card, 30 coins and 20 coins give one backpack entry and 50 coins.
    if (archiveType == ArchiveType::Player && !archiveDB.nextGameEffects.empty()) {
        int coins = 0;
        for (const EffectPtr& effect : archiveDB.nextGameEffects) {
            if (!effect) continue;
            if (NamesCard(effect)) {
                run->itemEffects.push_back(effect);
                continue;
            }
            const int coin = Truncated(effect->status->GetAttribute(AttributeType::Coin));
            // Zero and negative amounts add nothing, so a carried effect cannot take coins away.
            if (coin > 0) coins += coin;
        }
        run->playerStatus->SetAttribute(
            AttributeType::Coin,
            run->playerStatus->GetAttribute(AttributeType::Coin) + static_cast<float>(coins));
        // Each reward is given once. The SaveArchive further down stores the emptied list.
        archiveDB.nextGameEffects.clear();
    }

    run->playerEffects.clear();
    run->enemyEffects.clear();
    run->hardLevel = difficultyLevel;
    if (auto difficulties = Table<DifficultyDB>()) {
        for (const DifficultyPtr& row : difficulties->difficulties) {
            // The levels add up: a difficulty of 3 collects the effects of the rows for 1, 2 and
            // 3, because only rows above the chosen level are skipped.
            if (!row || row->level > difficultyLevel) continue;
            for (const EffectPtr& e : row->playerEffects)
                if (e) run->playerEffects.push_back(e->Clone());
            for (const EffectPtr& e : row->enemyEffects)
                if (e) run->enemyEffects.push_back(e->Clone());
        }
    }

    // Comes before the search below, so an effect brought by a chosen modifier can ask for the
    // random modifiers too.
    AppendCustomEffects(customs);
    run->customs = customs;

    // Looks for a player effect that asks for random modifiers. The first one found settles it, so
    // several such effects still lead to a single draw.
    for (const EffectPtr& effect : run->playerEffects) {
        if (!effect || effect->status->GetAttribute(AttributeType::C_Random3) <= 0) continue;
        // From difficulty 5 on, the third modifier is not taken from the negative ones.
        std::vector<CustomPtr> drawn = GetChallengeCustoms(unitID, difficultyLevel > 4);
        customs = drawn;
        run->customs.insert(run->customs.end(), drawn.begin(), drawn.end());
        AppendCustomEffects(drawn);
        // The loop has to end here: AppendCustomEffects appends to playerEffects, the very list
        // being walked, and growth of the vector would invalidate the loop's iterators.
        break;
    }

    // The run records the root seed in use now and starts with an empty list of streams;
    // SaveArchiveObject fills the list at the first save between battles.
    if (RandomManager* random = RandomManager::GetInstance()) run->seed = random->GetRootSeed();
    run->randomSeeds.clear();
    run->time = serverTime;

    // A snapshot left by an earlier run must not be taken for this run's battle.
    sceneObject = SceneObject{};
    SaveManager::Delete(SaveKeys::SceneRecord);
    SaveManager::Set(SaveKeys::ArchiveRecord, archiveObject.ToJsonText());
    // Needed even though the history gained no run: the start reward and the carried effects may
    // just have been taken out of it.
    SaveArchive();
    RunServices::NewGameClear();
    SaveManager::Set(SaveKeys::CharacterType,
                     Truncated(unit->GetBasicAttribute(AttributeType::CharacterType)));
    StartGame();
    return true;
}

// Adds the effects only; entering the modifiers in the run's own list is left to the caller. The
// clones keep the table's effects apart from the run's.
void ArchiveManager::AppendCustomEffects(const std::vector<CustomPtr>& chosen) {
    if (!currentArchive) return;
    for (const CustomPtr& custom : chosen) {
        if (!custom) continue;
        for (const EffectPtr& e : custom->playerEffects)
            if (e) currentArchive->playerEffects.push_back(e->Clone());
        for (const EffectPtr& e : custom->enemyEffects)
            if (e) currentArchive->enemyEffects.push_back(e->Clone());
    }
}

// Looks only at the list of the new modifier, not at the lists of those already chosen. With 9
// chosen and a new one that lists 4 and 9 the answer is true. A pair that must exclude each other
// in either order of drawing therefore has to be listed on both. A null modifier counts as
// conflicting, so it is never picked.
bool ArchiveManager::HaveMutexCustom(const std::vector<CustomPtr>& chosen,
                                     const CustomPtr& newCustom) {
    if (!newCustom) return true;
    for (const CustomPtr& custom : chosen) {
        if (!custom) continue;
        if (std::find(newCustom->mutexCustomIDs.begin(), newCustom->mutexCustomIDs.end(),
                      custom->ID) != newCustom->mutexCustomIDs.end())
            return true;
    }
    return false;
}

// Picks up to three modifiers: a positive one, a compatible negative one, and a third from what
// remains. The draws share one random stream, so their number and order decide the result: an
// added or moved draw changes the picks for a given seed.
std::vector<CustomPtr> ArchiveManager::GetChallengeCustoms(int unitID, bool lessNegative) {
    std::vector<CustomPtr> chosen;
    auto table = Table<CustomDB>();
    if (!table) return chosen;
    std::map<CustomType, std::vector<CustomPtr>> dic = table->GetCustomDic(true, unitID);
    // operator[] adds an empty list for a type without modifiers. The references stay valid
    // through the next two lookups, as inserting into a map does not move its elements.
    const std::vector<CustomPtr>& positives = dic[CustomType::Positive];
    const std::vector<CustomPtr>& negatives = dic[CustomType::Negative];
    const std::vector<CustomPtr>& neutrals = dic[CustomType::Neutral];
    constexpr SeedKey kKey = SeedKey::ChallengeMode;

    // Draws until a modifier fits with those chosen; none after the bound.
    auto drawCompatible = [&](const std::vector<CustomPtr>& pool) -> CustomPtr {
        // An empty pool ends the loop before the first draw and gives null without a warning. The
        // warning is kept for a pool in which each of the 1000 draws conflicted.
        for (int attempt = 0; attempt < kMaxCustomDraws && !pool.empty(); ++attempt) {
            CustomPtr candidate = ListRandomUtility::GetRandom(pool, kKey);
            if (candidate && !HaveMutexCustom(chosen, candidate)) return candidate;
        }
        if (!pool.empty())
            engine::Log::Warning("challenge modifiers: no compatible modifier found in " +
                                 std::to_string(kMaxCustomDraws) + " draws");
        return nullptr;
    };

    // Nothing is chosen yet, so this draw needs no check for conflicts.
    if (CustomPtr positive = ListRandomUtility::GetRandom(positives, kKey))
        chosen.push_back(positive);
    if (CustomPtr negative = drawCompatible(negatives)) chosen.push_back(negative);

    std::vector<CustomPtr> pool;
    auto addPool = [&](const std::vector<CustomPtr>& list) {
        // Modifiers already chosen are kept out by comparing pointers, so the third cannot repeat
        // one of the first two.
        for (const CustomPtr& c : list)
            if (c && std::find(chosen.begin(), chosen.end(), c) == chosen.end()) pool.push_back(c);
    };
    addPool(positives);
    if (!lessNegative) addPool(negatives);
    addPool(neutrals);
    if (CustomPtr third = drawCompatible(pool)) {
        // A negative third goes to the front, giving negative, positive, negative. Any other goes
        // to the end, giving positive, negative, third.
        if (third->customType == CustomType::Negative) {
            chosen.insert(chosen.begin(), third);
        } else {
            chosen.push_back(third);
        }
    }
    return chosen;
}

// Searches the manager's own selection, not the list stored in the current run.
bool ArchiveManager::HaveCustom(int ID) const {
    return std::any_of(customs.begin(), customs.end(),
                       [ID](const CustomPtr& c) { return c && c->ID == ID; });
}

void ArchiveManager::StartGame() {
    // Only asks for the battle scene to be loaded. The run and its snapshot reach the battle
    // through the hooks of AddBattleHooks.
    RunServices::CreateLoadingPanel(kBattleScene, 0);
}

// Both failures are reported before the random streams or the stored character type are touched.
bool ArchiveManager::ContinueGame() {
    if (!currentArchive) {
        engine::Log::Error("continue: there is no saved run");
        return false;
    }
    UnitPtr unit = FindUnit(currentArchive->unitID);
    if (!unit) {
        engine::Log::Error("continue: the run's character " +
                           std::to_string(currentArchive->unitID) + " is not in the unit table");
        return false;
    }
    if (RandomManager* random = RandomManager::GetInstance()) {
        // A battle snapshot has the later random state, so its streams are preferred. Without one
        // the streams saved with the run are used, together with the same root seed.
        random->SetRandomSeed(currentArchive->seed, sceneObject.randomSeeds.empty()
                                                        ? currentArchive->randomSeeds
                                                        : sceneObject.randomSeeds);
    }
    SaveManager::Set(SaveKeys::CharacterType,
                     Truncated(unit->GetBasicAttribute(AttributeType::CharacterType)));
    StartGame();
    return true;
}

// ---- The run between battles ------------------------------------------------------------

void ArchiveManager::KillAllUnit() {
    // The stored snapshot goes first: a battle that is over must not be resumed.
    SaveManager::Delete(SaveKeys::SceneRecord);
    // The snapshot in memory goes with its key, so the next battle counts its
    // turns from 1 and a surrender does not read a finished battle's cards.
    sceneObject = SceneObject{};
    // In the last scene the state stays as it is and nothing is saved here. In endless mode
    // RewardEnd then finds a state other than Reward and makes the update itself.
    if (!currentArchive || IsLastScene()) return;
    // Marks the battle as won but not yet settled; RewardEnd reads this to decide which update is
    // due.
    currentArchive->archiveState = ArchiveState::Reward;
    UpdateArchiveData();
    SaveArchiveObject();
}

// Takes the battle's outcome into the run: the player's carried values and the cards of the piles.
// The two halves are independent: without a player the status stays, and without a CardManager the
// backpack stays.
void ArchiveManager::UpdateArchiveData() {
    if (!currentArchive) return;
    if (UnitPtr player = BattlePlayer()) {
        StatusPtr& carried = currentArchive->playerStatus;
        if (!carried) carried = std::make_shared<Status>();
        carried->SetAttribute(AttributeType::ExpGained,
                              player->GetBasicAttribute(AttributeType::ExpGained));
        carried->SetAttribute(AttributeType::SkillPoint,
                              player->GetBasicAttribute(AttributeType::SkillPoint));
        // A battle's cost beyond the purse empties it; the run never owes coins.
        carried->SetAttribute(AttributeType::Coin,
                              std::max(0.0f, player->GetBasicAttribute(AttributeType::Coin)));
    }
    CardManager* cards = CardManager::GetInstance();
    if (!cards) {
        // Without the battle's cards the backpack stays as last saved.
        return;
    }
    // The piles are saved one after another, in this order, where they stand.
    currentArchive->itemEffects.clear();
    // SaveItems appends, so the list had to be emptied first or each update would double the
    // backpack.
    SaveItems(cards->libraryCards);
    SaveItems(cards->discardCards);
    SaveItems(cards->handCards);
    SaveItems(cards->equippedCards);
    SaveItems(cards->playerCards);
    // Cards lying under units on the board belong to the player's backpack too and would be lost
    // to the next battle if they were left out.
    for (const auto& [objectID, under] : cards->unitCards) SaveItems(under);
}

// Card 346 at level 2 of 5 becomes one effect with three entries: the item 346, CardLevel 2 and
// MaxCardLevel 5. With a level of 0 the item entry stands alone, and the maximum is not stored
// either.
void ArchiveManager::AppendBackpackEntry(EffectList& itemEffects, int itemID, int cardLevel,
                                         int maxCardLevel) {
    EffectPtr effect = NewEffect();
    effect->status->AddData(DataType::Item, itemID, 0);
    if (cardLevel > 0) {
        effect->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::CardLevel),
                                static_cast<float>(cardLevel));
        effect->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::MaxCardLevel),
                                static_cast<float>(maxCardLevel));
    }
    itemEffects.push_back(effect);
}

// Adds to the end of the backpack without clearing it, so the caller decides whether the list is
// rebuilt or extended.
void ArchiveManager::SaveItems(const ItemList& items) {
    if (!currentArchive) return;
    for (const ItemPtr& card : items) {
        if (!card) continue;
        AppendBackpackEntry(currentArchive->itemEffects, card->ID,
                            Truncated(card->GetBasicAttribute(AttributeType::CardLevel)),
                            Truncated(card->GetBasicAttribute(AttributeType::MaxCardLevel)));
        // Links the card to the entry just appended. The link is renewed on each save, because a
        // rebuilt backpack consists of new entries.
        card->backpackEffect = currentArchive->itemEffects.back();
    }
}

void ArchiveManager::OnBattleEndEvent() {
    // The last battle of a normal run skips rewards and shop and ends the run through the finish
    // event. Endless mode goes through the shop even there.
    if (!IsLastScene() || EndlessModeOn()) {
        StartRewardEnd();
    } else {
        EventManager::GameFinish();
    }
}

void ArchiveManager::StartRewardEnd() {
    // Two sequences side by side would give the coins and count the scene twice.
    if (IsSequenceRunning("RewardEnd")) {
        engine::Log::Warning("RewardEnd is already running; the second battle end is ignored");
        return;
    }
    StartSequence("RewardEnd", RewardEnd());
}

// Settles a finished battle over one or more frames: it waits for the interface, fires the end
// triggers, pays the coins, then moves the run to the shop and saves it. The triggers and the
// coins come before the update so that their effect on player and cards is saved with the run.
engine::Sequence ArchiveManager::RewardEnd() {
    engine::Log::Info("RewardEnd");
    while (HaveUIAction()) co_await engine::WaitEndOfFrame{};

    UnitPtr player = BattlePlayer();
    if (CardManager* cards = CardManager::GetInstance())
        cards->TriggerAllCards(player ? player->GetStatus() : nullptr,
                               TriggerTime(UnitType::Self, TriggerState::BattleEnd));
    if (GameManager* game = GameManager::GetInstance()) {
        // The shop triggers need a player, while the skill pool is checked without one as well.
        if (player)
            game->TriggerUnit(player, TriggerTime(UnitType::Self, TriggerState::EnterShop),
                              player->GetStatus());
        game->CheckSkillPool();
    }
    if (player) {
        const int gold = Truncated(player->GetBasicAttribute(AttributeType::RewardGoldOnOpenShop));
        if (gold > 0) RunServices::SetCoin(gold);
    }
    // A battle without a run still gets its triggers and coins; only the saving is left out.
    if (!currentArchive) co_return;

    // Reward means a battle has just been won and its values are taken over now. ContinueReward
    // deals with the equipped cards alone at this point. Other states wait for the update further
    // down.
    const bool updated = currentArchive->archiveState == ArchiveState::Reward;
    if (updated) {
        UpdateArchiveData();
    } else if (currentArchive->archiveState == ArchiveState::ContinueReward) {
        // The equipment entries have to go before the equipped cards are saved, since SaveItems
        // only appends and would leave them in twice.
        RunServices::RemoveCardsByType(CardAbilityType::Equip);
        if (CardManager* cards = CardManager::GetInstance()) SaveItems(cards->equippedCards);
    }
    bool raised = false;
    if (std::shared_ptr<Scene> scene = CurrentScene())
        raised = RunServices::CountAchieve(AchieveType::SceneFinish, scene->ID);

    // Set before the save and the event: ShopFinish acts in no other state, and a run loaded later
    // stands at the shop.
    currentArchive->archiveState = ArchiveState::Shop;
    currentArchive->startGameReward = false;
    // A count that raised no result changed the achievement progress alone:
    // the update just made would be made again from the same player and
    // piles, giving the same values and the same backpack.
    if (!updated || raised) UpdateArchiveData();
    // Saved before the shop is announced, so the stored run already holds the rewards when the
    // shop opens.
    SaveArchiveObject();
    EventManager::ResultEvent(ResultEventType::Shop, 0);
}

void ArchiveManager::ShopFinish() {
    if (!currentArchive) return;
    // A second close of the same shop must not skip a scene.
    if (currentArchive->archiveState != ArchiveState::Shop) {
        engine::Log::Warning("ShopFinish outside the shop; ignored");
        return;
    }
    // Battles lead from the last scene to the shop in endless mode, so closing that shop begins a
    // new loop instead of moving to a scene beyond the table.
    if (IsLastScene()) {
        LoopEndless();
        return;
    }
    // Takes in what the shop changed before the run moves on: from scene 3 it is saved at scene 4,
    // ready to fight.
    UpdateArchiveData();
    currentArchive->archiveState = ArchiveState::Fight;
    currentArchive->sceneIndex += 1;
    SaveArchiveObject();
    StartGame();
}

// Starts the scenes over with the same run: at the end of loop 2 the place returns to 0 and the
// loop count becomes 3. The run does not end, so it gets no history entry.
void ArchiveManager::LoopEndless() {
    if (!currentArchive) return;
    UpdateArchiveData();
    currentArchive->archiveState = ArchiveState::Fight;
    currentArchive->sceneIndex = 0;
    currentArchive->endlessIndex += 1;
    SaveArchiveObject();
    SaveArchive();
    StartGame();
}

// ---- The end of a run ------------------------------------------------------------------------

void ArchiveManager::OnGameFinishEvent() {
    // A run ends once: after a win or a loss the state is no longer None, and a late or repeated
    // event stops here.
    if (!currentArchive || currentArchive->gameOverState != GameOverState::None) {
        engine::Log::Warning("game finish without a run in progress; ignored");
        return;
    }
    // In endless mode reaching the finish is not a win; the same run goes round again.
    if (EndlessModeOn()) {
        LoopEndless();
        return;
    }
    ArchivePtr run = currentArchive;
    // Set before the score and achievement calls, so they see the result and a second end event
    // raised meanwhile is ignored.
    run->gameOverState = GameOverState::Win;
    RunServices::ScoreGameFinish();
    RunServices::AchieveGameFinish();
    // Only a win without modifiers can open the next difficulty.
    if (run->customs.empty()) {
        if (UnitPtr unit = FindUnit(run->unitID)) {
            const std::string& name = unit->unitName;
            // The win has to be at the highest level open. With 4 open out of 10, winning at 4
            // opens and selects 5, winning at 3 changes nothing, and at 10 there is nothing left
            // to open.
            if (run->hardLevel == GetUnlockHardLevel(name) && run->hardLevel < DifficultyCount()) {
                SetSelectedHardLevel(run->hardLevel + 1, name);
                SetUnlockHardLevel(run->hardLevel + 1, name);
            }
        }
    }
    // The text made for archiving is stored again instead of being built a second time. When the
    // run was already in the history the text is empty, and SaveArchive makes it.
    SaveArchive(DeleteArchiveInfo(run));
    RunServices::ShowUnlockCards();
}

// The same path as a win, but it opens no difficulty and does not ask for endless mode: a defeat
// ends an endless run too.
void ArchiveManager::OnGameOverEvent() {
    if (!currentArchive || currentArchive->gameOverState != GameOverState::None) {
        engine::Log::Warning("game over without a run in progress; ignored");
        return;
    }
    ArchivePtr run = currentArchive;
    run->gameOverState = GameOverState::Fail;
    RunServices::ScoreGameOver();
    RunServices::AchieveGameOver();
    SaveArchive(DeleteArchiveInfo(run));
}

// Gives the current run up. One that has already ended is just let go; one in progress is scored
// as a surrender and archived as lost first.
void ArchiveManager::RemoveCurrentArchive() {
    if (!currentArchive) return;
    if (currentArchive->gameOverState == GameOverState::None) {
        currentArchive->gameOverState = GameOverState::Fail;
        // A turn count above 0 means there is a battle snapshot. It is newer than the run record,
        // which was last updated between battles, so experience and cards are taken from it.
        if (sceneObject.gameTurn > 0) {
            if (!currentArchive->playerStatus)
                currentArchive->playerStatus = std::make_shared<Status>();
            currentArchive->playerStatus->SetAttribute(
                AttributeType::ExpGained,
                sceneObject.playerStatus->GetAttribute(AttributeType::ExpGained));
            RebuildItemsFromSnapshot();
        }
        // Comes after the rebuild, so the score is made from the cards held at the surrender.
        RunServices::ScoreSurrender();
        // The returned text is not used: archiveID changes just below, which would leave it out of
        // date, so SaveArchive makes a new one.
        DeleteArchiveInfo(currentArchive);
    }
    currentArchive = nullptr;
    archiveDB.archiveID = -1;
    SaveArchive();
}

// Expects a current run. The new list is built to the side and moved in at the end, replacing the
// backpack as it was before the battle.
void ArchiveManager::RebuildItemsFromSnapshot() {
    EffectList rebuilt;
    std::vector<int> unknown;
    auto add = [&](const ItemDataList& list) {
        for (const ItemDataPtr& data : list) {
            if (!data) continue;
            // The card is looked up for its attributes only; its level comes from the snapshot. A
            // card without a table entry is gathered for the log and left out.
            ItemPtr card = FindCard(data->itemID);
            if (!card) {
                unknown.push_back(data->itemID);
                continue;
            }
            // Cards with this attribute do not count as part of the backpack of a run given up.
            if (card->GetBasicAttribute(AttributeType::KeyWordVanish) != 0) continue;
            AppendBackpackEntry(rebuilt, data->itemID, data->cardLevel, data->maxCardLevel);
        }
    };
    add(sceneObject.libraryCardDatas);
    add(sceneObject.discardCardDatas);
    add(sceneObject.handCardDatas);
    add(sceneObject.equippedCardDatas);
    add(sceneObject.playerCardDatas);
    for (const SlotDataPtr& slot : sceneObject.slotDatas)
        if (slot) add(slot->unitCardDatas);
    if (!unknown.empty())
        engine::Log::Error("given-up run: left out cards no card table knows (" +
                           SaveJson::JoinIDs(unknown) + ")");
    currentArchive->itemEffects = std::move(rebuilt);
}

// Matches by object or by ID. A run loaded from its own record is a different object from its
// history entry, so the pointer alone is not enough. IDs of 0 or less are not compared, because 0
// is the default and would match unnumbered runs with each other.
bool ArchiveManager::IsArchived(const ArchivePtr& archive) const {
    if (!archive) return false;
    for (const ArchivePtr& entry : archiveDB.archives) {
        if (entry == archive) return true;
        if (entry && archive->ID > 0 && entry->ID == archive->ID) return true;
    }
    return false;
}

// Enters an ended run in the history and then has its files deleted. A run found there already is
// not added twice, but its files still go. The text of the history is returned when an entry was
// added, otherwise an empty string.
std::string ArchiveManager::DeleteArchiveInfo(const ArchivePtr& archive) {
    if (!archive) return {};
    if (IsArchived(archive)) {
        engine::Log::Warning("run " + std::to_string(archive->ID) +
                             " is already in the history; not added again");
    } else {
        // The score lines have to be in the run before the history's text is made below.
        archive->scores = RunServices::LastScores();
        // Inserted at the front to keep the newest run first, which LoopArchives and the lookups
        // rely on.
        archiveDB.archives.insert(archiveDB.archives.begin(), archive);
        LoopArchives();
        // The history's text is made once and handed to the store, and the
        // check that the save is stored compares with the text the store then
        // holds for it (the very text, or one equal to it): only the flush
        // comes between. The text is kept for the caller, who saves the
        // history again with nothing changed in between.
        std::string text = archiveDB.ToJsonText();
        SaveManager::Set(SaveKeys::ArchiveDBRecord, text);
        const std::shared_ptr<const std::string> saved =
            SaveManager::GetShared(SaveKeys::ArchiveDBRecord);
        DeleteRunFilesWhenDurable(saved.get());
        return text;
    }
    DeleteRunFilesWhenDurable();
    return {};
}

// `saved` is the text the store should hold, or null to have it made from archiveDB. Files are
// deleted only after the flushed history has been compared with it, so a failed write leaves the
// run on disk.
void ArchiveManager::DeleteRunFilesWhenDurable(const std::string* saved) {
    engine::SaveFiles::Flush();
    if (!ArchiveIsDurable(saved)) {
        // The flag also keeps the log short: Update comes back here repeatedly, and the error is
        // written the first time only.
        if (!runFilesPendingDelete_)
            engine::Log::Error(
                "the history of runs could not be written; the run's files are kept until it is");
        runFilesPendingDelete_ = true;
        return;
    }
    // Cleared on success, which ends the repeated checks from Update.
    runFilesPendingDelete_ = false;
    DeleteRunFiles();
}

void ArchiveManager::DeleteRunFiles() {
    // The run record goes last: while it is there a start finds the run in the
    // history and finishes the clean-up, so no score table outlives its run.
    SaveManager::DeleteFile(SaveKeys::kScore);
    SaveManager::DeleteFile(SaveKeys::kGame);
}

bool ArchiveManager::ArchiveIsDurable(const std::string* saved) const {
    std::string made;
    // Made from the history as it is now, so a later check also waits for changes made after the
    // run was entered.
    if (!saved) made = archiveDB.ToJsonText();
    const std::string& expected = saved ? *saved : made;
    // The history as the files keep it (on disk, or held in memory), not the
    // copy with its unsaved writes.
    return engine::SaveFiles::StoredStringIs(SaveManager::FullName(SaveKeys::kSaveKey),
                                             SaveKeys::ArchiveDBRecord.name, expected);
}

void ArchiveManager::LoopArchives() {
    // The oldest runs stand at the end, so shrinking drops those. The size is tested because
    // resizing a shorter list would fill it up with null entries.
    if (archiveDB.archives.size() > kMaxHistory) archiveDB.archives.resize(kMaxHistory);
}

// ---- Archive queries and carried rewards ---------------------------------------------------

void ArchiveManager::SetNextGameStartReward() {
    // Only a normal run can earn the start reward.
    if (!currentArchive || currentArchive->archiveType != ArchiveType::Player) return;
    // The reward does not add up; when it is already waiting, the history is not written again.
    if (archiveDB.nextStartGameReward) return;
    archiveDB.nextStartGameReward = true;
    SaveArchive();
}

// Kept in memory only; it reaches the store with the next SaveArchive.
void ArchiveManager::AddNextGameEffect(const EffectPtr& effect) {
    if (effect) archiveDB.nextGameEffects.push_back(effect);
}

// A character already unlocked causes neither a save nor a message. A new one is stored before the
// interface is told.
void ArchiveManager::AddUnlockUnitID(int unitID) {
    if (HaveUnlockUnitID(unitID)) return;
    archiveDB.unlockUnitIDs.push_back(unitID);
    SaveArchive();
    TellUnlockUnit(unitID);
}

bool ArchiveManager::HaveUnlockUnitID(int unitID) const {
    return std::find(archiveDB.unlockUnitIDs.begin(), archiveDB.unlockUnitIDs.end(), unitID) !=
           archiveDB.unlockUnitIDs.end();
}

// The list is walked backwards, so the result runs from the oldest run to the newest.
std::vector<ArchivePtr> ArchiveManager::GetHistoryArchives() const {
    std::vector<ArchivePtr> out;
    for (auto it = archiveDB.archives.rbegin(); it != archiveDB.archives.rend(); ++it)
        if (*it && (*it)->gameOverState != GameOverState::None) out.push_back(*it);
    return out;
}

// Keeps the order of the list it is given and skips null entries.
std::vector<ArchivePtr> ArchiveManager::GetHistoryArchivesByGameOverState(
    const std::vector<ArchivePtr>& archives, GameOverState state) {
    std::vector<ArchivePtr> out;
    for (const ArchivePtr& a : archives)
        if (a && a->gameOverState == state) out.push_back(a);
    return out;
}

// Returns the character's most recent run, as the history has the newest first.
ArchivePtr ArchiveManager::GetArchiveByUnitID(int unitID) const {
    for (const ArchivePtr& a : archiveDB.archives)
        if (a && a->unitID == unitID) return a;
    return nullptr;
}

ArchivePtr ArchiveManager::GetArchiveByArchiveID(int ID) const {
    for (const ArchivePtr& a : archiveDB.archives)
        if (a && a->ID == ID) return a;
    return nullptr;
}

// One more than the largest ID in the history: entries 7 and 5 give 8, an empty history gives 1.
// The result is above 0, which IsArchived needs for its comparison. The current run is not looked
// at, so it must be archived before the next ID is made.
int ArchiveManager::GenerateNewID() const {
    int largest = 0;
    for (const ArchivePtr& a : archiveDB.archives)
        if (a) largest = std::max(largest, a->ID);
    return largest + 1;
}

// None stands for both a run in progress and no run at all.
GameOverState ArchiveManager::GetCurrentGameOverState() const {
    return currentArchive ? currentArchive->gameOverState : GameOverState::None;
}

int ArchiveManager::GetCustomCount(CustomType customType) const {
    return currentArchive ? currentArchive->GetCustomCount(customType) : 0;
}

// ---- Difficulty per character and scores ------------------------------------------------

int ArchiveManager::GetUnlockHardLevel(const std::string& unitName) {
    // The common level acts as a floor: 3 for the character and 5 in common give 5.
    return std::max(SaveManager::Get(SaveKeys::UnlockHardLevel(unitName)),
                    SaveManager::Get(SaveKeys::MaxHardLevel));
}

void ArchiveManager::SetUnlockHardLevel(int level, const std::string& unitName) {
    SaveManager::Set(SaveKeys::UnlockHardLevel(unitName), level);
}

int ArchiveManager::GetSelectedHardLevel(const std::string& unitName) {
    // A common level other than 1 is handed to the six characters listed here. With 4 stored, each
    // of them gets 4.
    const int old = SaveManager::Get(SaveKeys::HardLevel);
    if (old != 1) {
        for (const char* name : {"UnitName65", "UnitName86", "UnitName109", "UnitName110",
                                 "UnitName111", "UnitName112"})
            SetSelectedHardLevel(old, name);
        // Set back to 1 after the copying, so that the next call does not write over levels
        // selected since then.
        SaveManager::Set(SaveKeys::HardLevel, 1);
    }
    return SaveManager::Get(SaveKeys::SelectedHardLevel(unitName));
}

void ArchiveManager::SetSelectedHardLevel(int level, const std::string& unitName) {
    SaveManager::Set(SaveKeys::SelectedHardLevel(unitName), level);
}

void ArchiveManager::SetScore(int scorePoint) {
    if (!currentArchive) return;
    // The run gets the new score even when it is not sent again below.
    currentArchive->scorePoint = scorePoint;
    // The mark is a weak pointer, so it does not keep an old run alive. Once that run is gone,
    // lock() gives null, which cannot equal the current run.
    if (scoreSentFor_.lock() == currentArchive) {
        engine::Log::Warning("the run's score was already sent; not sent again");
        return;
    }
    if (currentArchive->archiveType == ArchiveType::Challenge) {
        engine::Log::Info("sending the challenge score of " + currentArchive->time);
        // Marked before the score is handed over, so a second call during the sending stops at the
        // check above.
        scoreSentFor_ = currentArchive;
        RunServices::SentScore(scorePoint, currentArchive->time);
        return;
    }
    // Runs with modifiers do not compete for the character's best score.
    if (!currentArchive->customs.empty()) return;
    UnitPtr unit = FindUnit(currentArchive->unitID);
    if (!unit) return;
    const int best = GetMaxScore(unit->unitName);
    // Equalling the best is not enough: with 500 stored, 500 stops here and 501 is saved.
    if (currentArchive->scorePoint <= best) return;
    SaveManager::Set(SaveKeys::MaxScore(unit->unitName), currentArchive->scorePoint);
    // Without a player name the best score is kept locally and the run is not marked as sent.
    if (!GetGameName().empty()) {
        scoreSentFor_ = currentArchive;
        RunServices::SentStdScore(currentArchive->scorePoint, unit->unitName);
    }
}

int ArchiveManager::GetMaxScore(const std::string& unitName) {
    return SaveManager::Get(SaveKeys::MaxScore(unitName));
}

std::string ArchiveManager::GetGameName() {
    return SaveManager::Get(SaveKeys::GameName);
}

void ArchiveManager::SetGameName(const std::string& gameName) {
    SaveManager::Set(SaveKeys::GameName, gameName);
}

// ---- Achievement storage -----------------------------------------------------------------

void ArchiveManager::CreateNewAchieve(const AchieveDBDataPtr& achieveDBData) {
    SaveAchieve(achieveDBData);
}

// A null argument saves the progress already held instead of dropping it.
void ArchiveManager::SaveAchieve(const AchieveDBDataPtr& achieveDBData) {
    if (achieveDBData) achieveObject.achieveDBData = achieveDBData;
    SaveManager::Set(SaveKeys::AchieveRecord, achieveObject.ToJsonText());
}

// ---- Battle snapshot -----------------------------------------------------------------------

ItemDataPtr ArchiveManager::StructToItemData(const ItemPtr& card) {
    // A null card gives a record with its default values, not a null pointer.
    auto data = std::make_shared<ItemData>();
    if (card) FillItemData(*data, *card);
    return data;
}

// Appends new records behind those already in the list, unlike RefillCardDatas, which writes over
// them.
void ArchiveManager::SaveCardDatas(ItemDataList& cardDatas, const ItemList& cards) {
    for (const ItemPtr& card : cards)
        if (card) cardDatas.push_back(StructToItemData(card));
}

void ArchiveManager::SaveGameTurn() {
    UnitPtr player = BattlePlayer();
    CardManager* cards = CardManager::GetInstance();
    // Returns before sceneObject is touched, so the last snapshot stays whole.
    if (!player || !cards) {
        engine::Log::Warning("SaveGameTurn: no battle to save");
        return;
    }
    // Every list and record ClearAll empties is written anew below.
    sceneObject.gameTurn += 1;
    // LoadGameTurn gives this number back to the CampManager when the battle is resumed.
    if (CampManager* camp = CampManager::GetInstance()) sceneObject.objectID = camp->GetObjectID();

    sceneObject.playerStatus = SnapshotOf(*player->basicStatus);
    FillBuffDatas(sceneObject.playerBuffDatas, player->buffs);

    // Counts the records filled over all columns. Without a board it stays 0, and the resize below
    // then empties the slot list.
    size_t slotsUsed = 0;
    SlotManager* board = SlotManager::GetInstance();
    if (board) {
        // The cells in the order GetAllSlots lists them, walked where they lie
        // instead of listed first.
        for (const auto& [col, rows] : board->colSlots)
            for (const auto& [row, cell] : rows) {
                Slot* slot = cell.Get();
                if (!slot) continue;
                SlotData& data = Refilled(sceneObject.slotDatas, slotsUsed);
                data.coord = slot->coord;
                const UnitPtr& unit = slot->unit;
                // A unit with a negative ID is saved as an empty slot, just like no unit.
                if (unit && unit->ID >= 0) {
                    data.objectID = unit->objectID;
                    data.unitID = unit->ID;
                    data.unitStatus = SnapshotOf(*unit->basicStatus);
                    FillBuffDatas(data.buffDatas, unit->buffs);
                    // find() is used because operator[] would add an empty pile to the live
                    // battle's map. When there is no pile the list has to be cleared, since the
                    // reused record may still hold the cards of an earlier turn.
                    auto under = cards->unitCards.find(unit->objectID);
                    if (under != cards->unitCards.end())
                        RefillCardDatas(data.unitCardDatas, under->second);
                    else
                        data.unitCardDatas.clear();
                } else {
                    // An empty slot is saved as a new record is: no unit, an
                    // empty status.
                    data.objectID = -1;
                    data.unitID = -1;
                    RefreshEmpty(data.unitStatus);
                    data.buffDatas.clear();
                    data.unitCardDatas.clear();
                }
            }
        sceneObject.hasBoss = board->hasBoss;
    }
    sceneObject.slotDatas.resize(slotsUsed);

    RefillCardDatas(sceneObject.libraryCardDatas, cards->libraryCards);
    RefillCardDatas(sceneObject.discardCardDatas, cards->discardCards);
    RefillCardDatas(sceneObject.handCardDatas, cards->handCards);
    RefillCardDatas(sceneObject.equippedCardDatas, cards->equippedCards);
    RefillCardDatas(sceneObject.playerCardDatas, cards->playerCards);
    RefillSummon(sceneObject.librarySummonCardData, cards->librarySummonCard);
    RefillSummon(sceneObject.discardSummonCardData, cards->discardSummonCard);

    if (RandomManager* random = RandomManager::GetInstance())
        sceneObject.randomSeeds = random->GetRandomSeed();

    // Snapshot and score are saved in the same call, so a resumed battle finds the score of the
    // turn it resumes.
    SaveManager::Set(SaveKeys::SceneRecord, sceneObject.ToJsonText());
    RunServices::SaveScore();
}

void ArchiveManager::LoadGameTurn() {
    const std::shared_ptr<const std::string> held = SaveManager::GetShared(SaveKeys::SceneRecord);
    const std::string& text = *held;
    if (text.empty()) return;
    if (!currentArchive) {
        // Without its run a battle cannot resume; the next run starts anew.
        engine::Log::Warning("a battle snapshot without a run to continue is ignored");
        return;
    }
    // Read and checked in a local object; a refused snapshot leaves sceneObject as it was, and the
    // battle then starts from the run record.
    SceneObject loaded;
    if (!loaded.LoadJsonText(text, SaveJson::TableCardCheck())) {
        engine::Log::Error("the battle snapshot could not be read; the battle starts anew");
        return;
    }
    // A count of 0 passes here, but getSlotData then offers no saved slots.
    if (loaded.gameTurn < 0) {
        engine::Log::Error("the battle snapshot has a negative turn count; the battle starts anew");
        return;
    }
    if (!loaded.playerStatus) loaded.playerStatus = std::make_shared<Status>();
    sceneObject = std::move(loaded);
    // The main menu needs the loaded data alone, for continuing or giving up the run; the slot
    // index and the object number are for a battle scene.
    if (isMainScene) return;
    std::shared_ptr<Scene> scene = CurrentScene();
    sceneObject.BuildSlotIndex(scene ? scene->maxCol : 0);
    if (CampManager* camp = CampManager::GetInstance()) camp->SetObjectID(sceneObject.objectID);
}

// ---- Options ---------------------------------------------------------------------------------

void ArchiveManager::SetCardSpeedUp(bool speedUp) {
    // The store and the field change together, so readers of the field see the choice at once. The
    // other setters with a field follow the same pattern.
    SaveManager::Set(SaveKeys::CardSpeedUp, speedUp);
    cardSpeed = speedUp;
}
void ArchiveManager::SetCameraShake(bool open) {
    SaveManager::Set(SaveKeys::CameraShake, open);
    cameraShake = open;
}
void ArchiveManager::SetDesFollow(bool isFollow) {
    SaveManager::Set(SaveKeys::DesFollow, isFollow);
    descriptionFollow = isFollow;
}
void ArchiveManager::SetHideKeyInfo(bool isHide) {
    SaveManager::Set(SaveKeys::HideKeyInfo, isHide);
    hideKeyInfo = isHide;
}
void ArchiveManager::SetShowKeyCode(bool show) {
    SaveManager::Set(SaveKeys::ShowKeyCode, show);
    showKeyCode = show;
}
void ArchiveManager::SetLastPlayerID(int id) {
    SaveManager::Set(SaveKeys::LastPlayerID, id);
    lastPlayerID = id;
}
bool ArchiveManager::GetSaveMode() {
    return SaveManager::Get(SaveKeys::SaveMode);
}
void ArchiveManager::SetSaveMode(bool saveMode) {
    // There is no field for this option. The frame rate that depends on it is set in Start, not
    // here.
    SaveManager::Set(SaveKeys::SaveMode, saveMode);
}

bool ArchiveManager::LoadHintState(const std::string& key) const {
    // States saved or set during this session are answered from memory. Otherwise the store is
    // asked, where an absent key counts as 0, so the hint state is false.
    auto it = hintStates.find(key);
    if (it != hintStates.end()) return it->second;
    return SaveManager::GetInt(SaveKeys::Hint(key).name, 0, SaveKeys::kSettings) != 0;
}

void ArchiveManager::SaveHintState(const std::string& key, int state) {
    SaveManager::SetInt(SaveKeys::Hint(key).name, state, SaveKeys::kSettings);
    // Keeps the memory in step, because LoadHintState looks there first.
    hintStates[key] = state > 0;
}

// ---- Battle hooks -----------------------------------------------------------------------------

void ArchiveManager::AddBattleHooks(BattleServices::Hooks& hooks) {
    // Without a manager or a run the battle gets a record of default values. As with the other
    // hooks, the manager is looked up at the call, not when the hook is installed.
    hooks.getRun = [] {
        BattleServices::RunRecord record;
        ArchiveManager* manager = GetInstance();
        if (!manager || !manager->currentArchive) return record;
        const Archive& run = *manager->currentArchive;
        record.unitID = run.unitID;
        record.hardLevel = run.hardLevel;
        record.endlessIndex = run.endlessIndex;
        record.enemyEffects = run.enemyEffects;
        record.playerEffects = run.playerEffects;
        record.playerStatus = run.playerStatus;
        return record;
    };
    hooks.getSnapshot = [] {
        ArchiveManager* manager = GetInstance();
        return manager ? ToBattleSnapshot(manager->sceneObject) : BattleServices::Snapshot{};
    };
    hooks.getSlotData = [](int col, int row) -> std::optional<BattleServices::SavedSlot> {
        ArchiveManager* manager = GetInstance();
        // Before the first saved turn there is no snapshot to read, so an empty optional is
        // returned, the same answer as for a slot that was not saved.
        if (!manager || manager->sceneObject.gameTurn <= 0) return std::nullopt;
        SlotDataPtr data = manager->sceneObject.GetSlotData(col, row);
        if (!data) return std::nullopt;
        return ToSavedSlot(*data);
    };
    hooks.setNextGameStartReward = [] {
        if (ArchiveManager* manager = GetInstance()) manager->SetNextGameStartReward();
    };
}

// ---- Neighbours ---------------------------------------------------------------------------------

UnitPtr ArchiveManager::FindUnit(int unitID) {
    // An absent table and an unknown ID both give null, so callers need a single check.
    auto units = Table<UnitDB>();
    return units ? units->GetUnitByID(unitID) : nullptr;
}

ItemPtr ArchiveManager::FindCard(int itemID) {
    auto cards = Table<ItemDB>();
    return cards ? cards->GetItemByID(itemID) : nullptr;
}

int ArchiveManager::SceneCount() const {
    // 0 stands for an absent table as well as an empty one; LoadArchiveObject skips its upper
    // bound in that case.
    auto scenes = Table<SceneDB>();
    return scenes ? static_cast<int>(scenes->scenes.size()) : 0;
}

std::shared_ptr<Scene> ArchiveManager::CurrentScene() const {
    auto scenes = Table<SceneDB>();
    if (!scenes || !currentArchive) return nullptr;
    // Looked up by position in the table, not by the scene's own ID.
    return scenes->GetSceneByOrder(currentArchive->sceneIndex);
}

int ArchiveManager::DifficultyCount() {
    auto difficulties = Table<DifficultyDB>();
    return difficulties ? static_cast<int>(difficulties->difficulties.size()) : 0;
}

UnitPtr ArchiveManager::BattlePlayer() {
    GameManager* game = GameManager::GetInstance();
    // The GameManager's player is preferred; the CampManager's stands in when there is none.
    // Outside a battle the result can be null.
    if (game && game->player) return game->player;
    CampManager* camp = CampManager::GetInstance();
    return camp ? camp->player : nullptr;
}

bool ArchiveManager::HaveUIAction() {
    InterfaceView* ui = InterfaceView::Current();
    // Without an interface nothing is pending, so RewardEnd does not wait.
    return ui && ui->HaveUIAction();
}

void ArchiveManager::ShowDiamonds(int diamonds) {
    if (InterfaceView* ui = InterfaceView::Current()) ui->ShowDiamonds(diamonds);
}

void ArchiveManager::TellUnlockUnit(int unitID) {
    if (InterfaceView* ui = InterfaceView::Current()) ui->OnUnlockUnitEvent(unitID);
}

bool ArchiveManager::NamesCard(const EffectPtr& effect) {
    // An entry of type Item is what marks a card, the same entry AppendBackpackEntry writes. Null
    // effects and effects without a status name no card.
    return effect && effect->status && !effect->status->GetDataByType(DataType::Item).empty();
}

bool ArchiveManager::IsLastScene() const {
    if (!currentArchive) return false;
    // With ten scenes, 9 is the last place. A count of 0 gives a bound of -1, so each place from 0
    // on counts as the last.
    return currentArchive->sceneIndex >= SceneCount() - 1;
}

bool ArchiveManager::EndlessModeOn() const {
    UnitPtr player = BattlePlayer();
    // Read from the player in battle; without one the mode counts as off.
    return player && player->GetAttribute(AttributeType::C_EndLessMode) > 0;
}

}  // namespace tovran
