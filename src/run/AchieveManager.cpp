#include "run/AchieveManager.h"

#include <utility>

#include "battle/BattleServices.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "run/ArchiveManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"

namespace tovran {

namespace {
constexpr int kTag = 0x4143;  // joins of the manager under a tag of its own
}

void AchieveManager::ProvideTable() {
    // Each scene's manager counts on its own copy of the table.
    DataManager::ProvideTable<AchieveDB>("AchieveDB", [] {
        return DataManager::Shared<AchieveDB>("AchieveDB", &AchieveDB::LoadDB);
    });
}

void AchieveManager::AddBattleHooks(BattleServices::Hooks& hooks) {
    hooks.getUnlockedItemIDs = [] {
        AchieveManager* m = GetInstance();
        return m ? m->achieveDB->unlockItemIDs : std::vector<int>{};
    };
}

void AchieveManager::Awake() {
    Singleton<AchieveManager>::Awake();
    RunServices::Hooks& run = RunServices::Get();
    run.loadAchieve = [](const AchieveDBDataPtr& data) {
        if (AchieveManager* m = GetInstance()) m->LoadAchieve(data);
    };
    run.newGameClear = [] {
        if (AchieveManager* m = GetInstance()) m->NewGameClear();
    };
    run.achieveGameFinish = [] {
        if (AchieveManager* m = GetInstance()) m->OnGameFinishEvent();
    };
    run.achieveGameOver = [] {
        if (AchieveManager* m = GetInstance()) m->OnGameOverEvent();
    };
    run.countAchieve = [](AchieveType type, int value) {
        AchieveManager* m = GetInstance();
        return m && m->SetAchievement(type, value, 0);
    };
    GameServices::Get().achieveBattleEnd = [] {
        if (AchieveManager* m = GetInstance()) m->OnBattleEndEvent();
    };
}

void AchieveManager::OnEnable() {
    EventManager::OnUnitDeathEvent.Join(this, &AchieveManager::OnUnitDeathEvent);
    EventManager::OnBattleEndEvent.Join(this, kTag, [this] { OnBattleEndEvent(); });
    EventManager::OnTurnStartEvent.Join(this, &AchieveManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Join(this, &AchieveManager::OnTurnEndEvent);
    EventManager::OnUnlockCardEvent.Join(this, &AchieveManager::OnUnlockCardEvent);
}

void AchieveManager::OnDisable() {
    EventManager::OnUnitDeathEvent.Leave(this, &AchieveManager::OnUnitDeathEvent);
    EventManager::OnBattleEndEvent.Leave(this, kTag);
    EventManager::OnTurnStartEvent.Leave(this, &AchieveManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Leave(this, &AchieveManager::OnTurnEndEvent);
    EventManager::OnUnlockCardEvent.Leave(this, &AchieveManager::OnUnlockCardEvent);
    // Progress counted since the last snapshot stays unsaved on purpose: the
    // battle will be replayed from that snapshot.
}

// ---- Counting -------------------------------------------------------------------

bool AchieveManager::RunHasModifiers() {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    return archive && archive->currentArchive && !archive->currentArchive->customs.empty();
}

bool AchieveManager::RunCounts(AchieveType achieveType) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive || !archive->currentArchive) return false;
    const Archive& run = *archive->currentArchive;
    if (run.archiveType == ArchiveType::Player) return run.customs.empty();
    return run.archiveType == ArchiveType::Challenge && achieveType == AchieveType::ChallengeFinish;
}

bool AchieveManager::SetAchievement(AchieveType achieveType, int value, int ID) {
    const bool counts = RunCounts(achieveType);
    if (!counts) return false;
    bool reached = false;
    bool raised = false;
    for (const AchievePtr& a : achieveDB->achieves) {
        if (!a) continue;
        switch (a->SetAchievement(achieveType, value, ID, counts)) {
            case Achieve::Outcome::Reached:
                reached = true;
                break;
            case Achieve::Outcome::RaiseResult:
                EventManager::Status(a->result);
                raised = true;
                break;
            case Achieve::Outcome::None:
                break;
        }
    }
    if (reached) SaveAchieve();
    return raised;
}

void AchieveManager::ClearAchievement(ClearValueType clearValueType) {
    // Every player turn end clears: the listed achievements are walked in
    // place rather than gathered into a list first.
    for (const AchievePtr& a : achieveDB->achieves)
        if (a && a->isAchievement) a->ClearAchievement(clearValueType);
}

void AchieveManager::ClearAchievement(AchieveType achieveType) {
    for (const AchievePtr& a : achieveDB->achieves)
        if (a) a->ClearAchievement(achieveType);
}

void AchieveManager::NewGameClear() {
    for (const AchievePtr& a : achieveDB->GetAchieves(true)) a->NewGameClear();
    SaveAchieve();
}

void AchieveManager::SetTargetValue(AchieveType achieveType, int value) {
    for (const AchievePtr& a : achieveDB->achieves)
        if (a) a->SetTargetValue(achieveType, value);
}

int AchieveManager::GetValueByAchieveType(AchieveType achieveType) const {
    for (const AchievePtr& a : achieveDB->GetAchieves(true))
        if (AchieveConditionPtr c = a->GetConditionByType(achieveType)) return c->value;
    return 0;
}

// ---- Events -----------------------------------------------------------------------

void AchieveManager::OnUnitDeathEvent(UnitPtr unit) {
    if (unit) SetAchievement(AchieveType::BattleVictory, 1, unit->ID);
}

void AchieveManager::OnBattleEndEvent() {
    SetAchievement(AchieveType::BattleEnd, 1, 0);
    ClearAchievement(AchieveType::BattleEnd);
    savePending_ = false;
    WriteAchieve();
}

void AchieveManager::OnTurnStartEvent(UnitPtr unit) {
    // The player's turn start is where the battle's snapshot is written; the
    // progress counted so far goes to storage with it.
    GameManager* game = GameManager::GetInstance();
    if (!unit || !game || unit != game->player || !RunCounts(AchieveType::BattleVictory)) return;
    savePending_ = false;
    WriteAchieve();
}

void AchieveManager::OnTurnEndEvent(UnitPtr unit) {
    GameManager* game = GameManager::GetInstance();
    if (unit && game && unit == game->player) ClearAchievement(ClearValueType::TurnEnd);
}

void AchieveManager::OnUnlockCardEvent(int itemID) {
    achieveDB->unlockItemIDs.push_back(itemID);
    SaveAchieve();
}

void AchieveManager::OnGameFinishEvent() {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    ArchivePtr run = archive ? archive->currentArchive : nullptr;
    if (run && run->archiveType == ArchiveType::Challenge)
        SetAchievement(AchieveType::ChallengeFinish, 1, 0);
    const int level = run ? run->hardLevel : 0;
    SetAchievement(AchieveType::Clearance, level, run ? run->unitID : 0);
    SetAchievement(AchieveType::Difficulty, level, 0);
    UnlockCards();
    ClearAchievement(ClearValueType::GameOver);
    savePending_ = false;
    WriteAchieve();
}

void AchieveManager::OnGameOverEvent() {
    ClearAchievement(ClearValueType::TurnEnd);
    ClearAchievement(ClearValueType::BattleEnd);
    ClearAchievement(ClearValueType::GameOver);
    savePending_ = false;
    WriteAchieve();
}

void AchieveManager::UnlockCards() {
    if (RunHasModifiers()) return;
    for (const AchievePtr& a : achieveDB->GetAchieves(false)) {
        if (a->unLock) continue;
        if (a->AchievementFinish()) {
            a->unLock = true;
            EventManager::Status(a->result);
        }
        a->ClearAchievement(ClearValueType::None);
    }
    SaveAchieve();
}

// ---- Saving and loading -----------------------------------------------------------

bool AchieveManager::InBattle() {
    GameManager* game = GameManager::GetInstance();
    return game && game->gameState != GameState::BattleEnd;
}

void AchieveManager::SaveAchieve() {
    if (InBattle()) {
        savePending_ = true;
        return;
    }
    WriteAchieve();
}

namespace {

// Every field the saved form takes from the table, in its order, with marks
// between the records and their lists: two tables with the same image give
// the same saved record.
void ImageOf(const AchieveDB& db, std::vector<int32_t>& image) {
    image.clear();
    for (const AchievePtr& a : db.achieves) {
        if (!a) continue;
        image.insert(image.end(), {1, a->ID, a->unLock ? 1 : 0});
        for (const AchieveConditionPtr& c : a->conditions) {
            if (!c) continue;
            image.insert(image.end(),
                         {1, static_cast<int32_t>(c->achieveType), c->unitID, c->value});
        }
        image.push_back(0);
    }
    image.push_back(0);
    image.push_back(static_cast<int32_t>(db.unlockItemIDs.size()));
    image.insert(image.end(), db.unlockItemIDs.begin(), db.unlockItemIDs.end());
}

// The last write of any scene's manager on this thread: the table's image
// and the text the store took for it. A scene load merges the stored
// progress into a new copy of the table and writes it, and that write nearly
// always gives the text the last scene stored.
struct LastWrite {
    std::vector<int32_t> image;
    std::shared_ptr<const std::string> text;
};

LastWrite& LastWritten() {
    thread_local LastWrite last;
    return last;
}

}  // namespace

bool AchieveManager::StoreHoldsThisWrite() const {
    // The store still holds the very text the last write took, and the table
    // gives the image that text was made from: writing it again would store
    // the same text.
    const LastWrite& last = LastWritten();
    if (!last.text || last.text->empty() || image_ != last.image) return false;
    return SaveManager::GetShared(SaveKeys::AchieveRecord) == last.text;
}

bool AchieveManager::WriteChangesNothing(const ArchiveManager& archive) const {
    // The table, the archive's record and the stored text are each asked
    // directly: anything may have changed them since (a load, a reset store).
    if (writtenTo_ != &archive || !writtenData_ || !writtenText_ || writtenText_->empty())
        return false;
    if (archive.achieveObject.achieveDBData != writtenData_ || image_ != writtenImage_)
        return false;
    // Still the very text written, or one equal to it.
    const std::shared_ptr<const std::string> stored =
        SaveManager::GetShared(SaveKeys::AchieveRecord);
    return stored == writtenText_ || *stored == *writtenText_;
}

void AchieveManager::WriteAchieve() {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive) return;
    ImageOf(*achieveDB, image_);
    if (WriteChangesNothing(*archive)) return;
    LastWrite& last = LastWritten();
    if (!writtenTo_ && StoreHoldsThisWrite()) {
        // The archive's record was read from that text: it stands for the
        // write, as a record built now would give the same text.
        writtenData_ = archive->achieveObject.achieveDBData;
        writtenTo_ = archive;
        std::swap(writtenImage_, image_);
        writtenText_ = last.text;
        return;
    }
    writtenData_ = BuildSaveData();
    archive->SaveAchieve(writtenData_);
    writtenTo_ = archive;
    std::swap(writtenImage_, image_);
    writtenText_ = SaveManager::GetShared(SaveKeys::AchieveRecord);
    last.image = writtenImage_;
    last.text = writtenText_;
}

AchieveDBDataPtr AchieveManager::BuildSaveData() const {
    auto data = std::make_shared<AchieveDBData>();
    for (const AchievePtr& a : achieveDB->achieves) {
        if (!a) continue;
        auto entry = std::make_shared<AchieveData>();
        entry->ID = a->ID;
        entry->unLock = a->unLock;
        for (const AchieveConditionPtr& c : a->conditions) {
            if (!c) continue;
            ConditionData cd;
            cd.achieveType = c->achieveType;
            cd.unitID = c->unitID;
            cd.value = c->value;
            entry->conditionDatas.push_back(cd);
        }
        data->achieveDatas.push_back(entry);
    }
    data->unlockItemIDs = achieveDB->unlockItemIDs;
    return data;
}

void AchieveManager::LoadAchieve(const AchieveDBDataPtr& achieveDBData) {
    DataManager* registry = DataManager::GetInstance();
    if (registry && registry->HasDB<AchieveDB>()) {
        achieveDB = AchieveDB::CopyOfShared(registry->GetDB<AchieveDB>());
    } else {
        engine::Log::Warning("LoadAchieve: no achievement table in this scene; nothing to count");
        achieveDB = std::make_shared<AchieveDB>();
    }
    savePending_ = false;
    if (!achieveDBData || achieveDBData->achieveDatas.empty()) {
        // Nothing saved yet: the record starts from the table, all values 0.
        for (const AchievePtr& a : achieveDB->achieves) {
            if (!a) continue;
            a->unLock = false;
            for (const AchieveConditionPtr& c : a->conditions)
                if (c) c->value = 0;
        }
        // The write below stores it as the new record.
    } else {
        for (const AchievePtr& a : achieveDB->achieves) {
            if (!a) continue;
            AchieveDataPtr saved = achieveDBData->GetAchieveDataByID(a->ID);
            if (!saved) continue;
            // A saved condition whose kind and unit no longer exist is dropped.
            for (const ConditionData& cd : saved->conditionDatas) {
                for (const AchieveConditionPtr& c : a->conditions) {
                    if (c && c->achieveType == cd.achieveType && c->unitID == cd.unitID) {
                        c->value = cd.value;
                        break;
                    }
                }
            }
            a->unLock = saved->unLock;
        }
        achieveDB->unlockItemIDs = achieveDBData->unlockItemIDs;
    }
    WriteAchieve();
    ClearAchievement(ClearValueType::BattleEnd);
    ClearAchievement(ClearValueType::TurnEnd);
}

// ---- Queries ----------------------------------------------------------------------

namespace {
bool Unlocks(const Achieve& a, int ID) {
    if (!a.result) return false;
    const DataType type = a.unlockUnit ? DataType::UnlockUnit : DataType::UnlockItem;
    for (const DataPtr& d : a.result->GetDataByType(type))
        if (d && d->ID == ID) return true;
    return false;
}
}  // namespace

std::string AchieveManager::GetUnlockCondition(int ID) const {
    for (const AchievePtr& a : achieveDB->achieves)
        if (a && Unlocks(*a, ID)) return RecordServices::GetText(a->desc);
    return "";
}

AchievePtr AchieveManager::GetAchieveByItemID(int itemID) const {
    for (const AchievePtr& a : achieveDB->achieves)
        if (a && a->HaveLockItemID(itemID)) return a->Clone();
    return nullptr;
}

std::vector<int> AchieveManager::GetLockItemIDs() const {
    std::vector<int> ids;
    for (const AchievePtr& a : achieveDB->achieves)
        if (a && !a->unLock)
            for (int id : a->GetLockItemIDs()) ids.push_back(id);
    return ids;
}

void AchieveManager::ShowAchieves() const {
    RunServices::OpenAchievePanel(achieveDB ? achieveDB->GetAchieves(true)
                                            : std::vector<AchievePtr>{});
}

std::vector<UnlockInfoPtr> AchieveManager::GetUnlockInfos(const ItemList& cards) const {
    std::vector<UnlockInfoPtr> infos;
    for (const ItemPtr& card : cards) {
        if (!card) continue;
        bool joined = false;
        for (const UnlockInfoPtr& info : infos) {
            if (info->achieve && info->achieve->HaveLockItemID(card->ID)) {
                info->cards.push_back(card);
                joined = true;
                break;
            }
        }
        if (joined) continue;
        for (const AchievePtr& a : achieveDB->achieves) {
            if (a && a->HaveLockItemID(card->ID)) {
                auto info = std::make_shared<UnlockInfo>();
                info->cards.push_back(card);
                info->achieve = a->Clone();
                infos.push_back(info);
                break;
            }
        }
    }
    return infos;
}

}  // namespace tovran
