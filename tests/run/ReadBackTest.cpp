// A run and a score table built again from the ones written, held against
// what reading their saved text gives: the same records field for field, all
// new and unshared, with their unsaved parts as a read leaves them; refused
// for whatever a text would not give back as it is; and never taken when the
// text read is not the one the copy writes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/AttributeType.h"
#include "data/Buff.h"
#include "data/Condition.h"
#include "engine/core/Log.h"
#include "run/ArchiveObject.h"
#include "run/ReadBack.h"
#include "run/RecordText.h"
#include "run/SaveJson.h"
#include "run/ScoreDB.h"
#include "support/SampleRecords.h"

namespace tovran {
namespace {

// Accepts every card id, so the content's card table plays no part in these loads.
const CardCheck kAllCards = [](int) { return true; };

// Written through RecordText directly, with no ArchiveObject involved, so making the expected text
// cannot disturb what a saved run's object remembers of its own write.
std::string RunText(const ArchivePtr& archive) {
    return RecordText::OneRecordText("archive", archive, &RecordText::ArchiveText);
}

// The run that the full reader makes of a text.
ArchivePtr Parsed(const std::string& text) {
    // Goes through LoadRecord rather than LoadJsonText, so the expected run comes from parsing
    // alone and does not depend on the copying under test.
    ArchiveObject read;
    EXPECT_TRUE(SaveJson::LoadRecord(text, "run", read));
    return read.archive;
}

// The same independent reading for a score table: the expected lines are parsed from the text,
// whatever LoadJsonText would choose to do.
std::vector<ScorePtr> ParsedLines(const std::string& text) {
    ScoreDB read;
    EXPECT_TRUE(SaveJson::LoadRecord(text, "score table", read));
    return read.scores;
}

// The text of a table of these lines, as the table writes it, without the
// table keeping its lines as the ones written.
std::string TableText(const std::vector<ScorePtr>& lines) {
    std::string text;
    RecordText writer(text);
    writer.Open('{');
    writer.Key("scores");
    writer.Records(lines, [&](const Score& score) { writer.ScoreLineText(score); });
    writer.Close('}');
    writer.Finish();
    return text;
}

DataPtr Entry(DataType type, int id, float value) {
    auto data = MakeData(type, id, value);
    data->affectType = AffectType::Target;
    data->valueType = ValueType::ValuePercentAdd;
    data->skillID = 12;
    data->skillIDCondition = 13;
    // 0.1 has no exact binary form while 2.75 has one, so the entry carries both a rounded and an
    // exact float through the text.
    data->multiple = 0.1f;
    data->weight = 2.75f;
    return data;
}

EffectPtr PlainEffect(float value) {
    DataPtr entry = Entry(DataType::Attribute, 1050, value);
    // Brackets, braces, colons and single quotes need no escape in JSON, so this text must still
    // be copied, and it must not be mistaken for structure.
    entry->strValue = "plain text, with [brackets] {braces}: 'quotes'";
    EffectPtr effect = test::SampleEffect(Entry(DataType::Attribute, 1050, 3.25f), entry);
    effect->auraConditions->AddCondition(std::make_shared<Condition>());
    return effect;
}

ScorePtr PlainScore() {
    ScorePtr score = test::SampleScore();
    score->icon = "icon_kill";
    score->lockIcon = "icon_lock";
    score->steamID = "KILL_7";
    score->unlockUnit = true;
    return score;
}

// A buff that outlives every run made here, for a live owner reference.
std::shared_ptr<Buff> LiveBuff() {
    // Static, because ownerBuff is a weak reference: a local buff would be gone before the checks,
    // and the test that a copy's owner is unset would then pass without proving anything.
    static const auto buff = std::make_shared<Buff>();
    return buff;
}

// A run with every saved field set, plain texts and floats a short decimal
// would change, parts shared between its lists, live owners and a memo of
// combined values that no longer matches its entries.
ArchivePtr PlainArchive() {
    ArchivePtr archive = test::SampleRun();
    CustomPtr custom = test::SampleCustom(PlainEffect);
    custom->desc = "CustomEndlessDesc";
    custom->enemyEffects.push_back(PlainEffect(-2.0f));
    archive->customs.push_back(custom);
    const EffectPtr shared = PlainEffect(0.1f);
    // The same effect stands at positions 0 and 2. A read gives two separate effects there, so the
    // copy has to split them as well.
    archive->itemEffects = {shared, PlainEffect(1.0f / 3.0f), shared};
    archive->scorePoint = 987;
    archive->time = "2026-12-31";
    archive->scores = {PlainScore(), PlainScore()};
    // The second score line now shares the run's own player status, so the two entries added below
    // show up in that line's result too.
    archive->scores[1]->result = archive->playerStatus;
    archive->playerStatus->AddData(DataType::Attribute, static_cast<int>(AttributeType::Coin), 150);
    // This entry is also the first one of the shared effect, so one Data object is reached through
    // itemEffects and playerStatus alike. Tests below find it as playerStatus->list[1], after the
    // coin entry at list[0].
    archive->playerStatus->AddData(shared->status->list[0]);
    // Values at the edges of float: 16777217 is 2^24 + 1 and rounds to 16777216, 1e-38 is below
    // the smallest normal float, 1.4e-45 is the smallest one above zero, -0.0 differs from zero in
    // its sign bit alone, and 123456792 lies where neighbouring floats are 8 apart.
    for (float f : {16777217.0f, 1e-38f, 1.4e-45f, std::numeric_limits<float>::max(), -0.0f,
                    123456.789f, 9999999.0f, -1e7f, 123456792.0f})
        archive->playerEffects.push_back(PlainEffect(f));
    archive->enemyEffects.push_back(PlainEffect(-7.0f));
    archive->seed = 65535;
    // A negative key, a negative value and the largest int stand beside an ordinary pair, to cover
    // the sign and the full width of the numbers.
    archive->randomSeeds = {{100, 3}, {2012, std::numeric_limits<int>::max()}, {-5, -9}};
    archive->startGameReward = true;

    // A live owner on the source; the copy's effects must have none, since a text does not carry
    // it.
    archive->enemyEffects[0]->ownerBuff = LiveBuff();
    // Reading the attribute fills the memo with 150 before the entry changes underneath it. A copy
    // that took the memo along would answer 150, where a read of the text combines the entry's 90.
    EXPECT_EQ(archive->playerStatus->GetAttribute(AttributeType::Coin), 150);
    archive->playerStatus->list[0]->value = 90;  // the memo still says 150
    return archive;
}

// A run whose parts are absent where a text leaves them out: the reader
// gives those fresh ones, or leaves the entries out.
ArchivePtr GappedArchive() {
    ArchivePtr archive = PlainArchive();
    // Placed at the front so that every later modifier moves up by one when the gap is left out; a
    // copy that kept the source's positions would not match.
    archive->customs.insert(archive->customs.begin(), nullptr);
    archive->customs.back()->playerEffects.push_back(nullptr);
    archive->itemEffects.push_back(nullptr);
    EffectPtr bare = PlainEffect(5);
    // With all three parts missing, the copy must still come out with fresh empty ones, because
    // ExpectAsRead requires each of them to be there.
    bare->auraConditions = nullptr;
    bare->triggerConditions = nullptr;
    bare->status = nullptr;
    archive->itemEffects.push_back(bare);
    EffectPtr holes = PlainEffect(6);
    // Three kinds of gap in one effect: an absent entry ahead of real ones, an absent condition at
    // the end, and a condition that is there but has no data.
    holes->status->list.insert(holes->status->list.begin(), nullptr);
    holes->triggerConditions->list.push_back(nullptr);
    holes->triggerConditions->list[0]->data = nullptr;
    archive->playerEffects.push_back(holes);
    archive->scores.push_back(nullptr);
    archive->scores[0]->result = nullptr;
    archive->scores[0]->conditions.push_back(nullptr);
    // Empties the run's own reference alone. The second score line still holds the old status
    // object as its result, so that line keeps its entries.
    archive->playerStatus = nullptr;
    return archive;
}

// Both records hold the same values, and each of their parts is its own
// record: held by nothing else, its owners unset, values combined from its
// own entries.
void ExpectAsRead(const Data& copy, const Data& read) {
    EXPECT_EQ(copy.dataType, read.dataType);
    EXPECT_EQ(copy.strValue, read.strValue);
    // Compared as bits, because == would take -0.0 for 0.0 and would hide a change of sign. Fields
    // not compared here, such as skillID, are left to the whole texts that the callers compare.
    for (auto field : {&Data::value, &Data::multiple, &Data::weight})
        EXPECT_EQ(std::bit_cast<uint32_t>(copy.*field), std::bit_cast<uint32_t>(read.*field));
}

void ExpectAsRead(Status& copy, Status& read) {
    EXPECT_TRUE(copy.unit.expired());
    EXPECT_TRUE(copy.item.expired());
    // Asked before the GetAttribute calls below, so that they cannot influence the answer.
    EXPECT_FALSE(copy.IsStale());
    ASSERT_EQ(copy.list.size(), read.list.size());
    for (size_t i = 0; i < copy.list.size(); ++i) {
        ASSERT_TRUE(copy.list[i]);
        // A count of 1 means the copy alone holds the entry. If it had been taken from the source
        // instead of made anew, the source's list would hold it as well and the count would be at
        // least 2.
        EXPECT_EQ(copy.list[i].use_count(), 1) << "entry " << i;
        ExpectAsRead(*copy.list[i], *read.list[i]);
    }
    // Compares the combined values as well as the entries, which is what exposes a memo carried
    // over from the source.
    for (const DataPtr& entry : read.list) {
        if (entry->dataType != DataType::Attribute) continue;
        const auto attribute = static_cast<AttributeType>(entry->ID);
        EXPECT_EQ(copy.GetAttribute(attribute), read.GetAttribute(attribute)) << entry->ID;
    }
}

void ExpectAsRead(const Conditions& copy, const Conditions& read) {
    ASSERT_EQ(copy.list.size(), read.list.size());
    for (size_t i = 0; i < copy.list.size(); ++i) {
        // The data must be there even where the source condition had none, as in the run with
        // gaps.
        ASSERT_TRUE(copy.list[i] && copy.list[i]->data);
        EXPECT_EQ(copy.list[i].use_count(), 1);
        EXPECT_EQ(copy.list[i]->data.use_count(), 1);
        ExpectAsRead(*copy.list[i]->data, *read.list[i]->data);
    }
}

void ExpectAsRead(const EffectList& copy, const EffectList& read) {
    ASSERT_EQ(copy.size(), read.size());
    for (size_t i = 0; i < copy.size(); ++i) {
        ASSERT_TRUE(copy[i]);
        // A reference and not a second shared pointer, which would raise the use counts checked
        // below.
        const Effect& c = *copy[i];
        EXPECT_EQ(copy[i].use_count(), 1) << "effect " << i;
        // The source may have a live owner, as the first enemy effect of PlainArchive has, so an
        // owner copied along would fail here.
        EXPECT_TRUE(c.spellcaster.expired() && c.ownerItem.expired() && c.ownerBuff.expired());
        EXPECT_EQ(std::bit_cast<uint32_t>(c.chance), std::bit_cast<uint32_t>(read[i]->chance));
        EXPECT_EQ(c.popup, read[i]->popup);
        ASSERT_TRUE(c.auraConditions && c.triggerConditions && c.status);
        EXPECT_EQ(c.auraConditions.use_count(), 1);
        EXPECT_EQ(c.triggerConditions.use_count(), 1);
        EXPECT_EQ(c.status.use_count(), 1);
        ExpectAsRead(*c.auraConditions, *read[i]->auraConditions);
        ExpectAsRead(*c.triggerConditions, *read[i]->triggerConditions);
        ExpectAsRead(*c.status, *read[i]->status);
    }
}

void ExpectAsRead(const std::vector<ScorePtr>& copy, const std::vector<ScorePtr>& read) {
    ASSERT_EQ(copy.size(), read.size());
    // The texts cover the lines' plain fields in one comparison; the loop then checks what a text
    // cannot show, such as who else holds each part.
    EXPECT_EQ(TableText(copy), TableText(read));
    for (size_t i = 0; i < copy.size(); ++i) {
        // A result is required even for a line whose source had none, since the reader supplies an
        // empty one.
        ASSERT_TRUE(copy[i] && copy[i]->result);
        EXPECT_EQ(copy[i].use_count(), 1);
        EXPECT_EQ(copy[i]->result.use_count(), 1);
        EXPECT_EQ(copy[i]->icon, read[i]->icon);
        for (const AchieveConditionPtr& condition : copy[i]->conditions)
            EXPECT_EQ(condition.use_count(), 1);
        ExpectAsRead(*copy[i]->result, *read[i]->result);
    }
}

void ExpectAsRead(const ArchivePtr& copy, const ArchivePtr& read) {
    ASSERT_TRUE(copy && read);
    // Equal texts cover the saved fields of the whole run at once. The checks after it look at
    // ownership, float bits and combined values, where two runs with the same text could still
    // differ.
    EXPECT_EQ(RunText(copy), RunText(read));
    const Archive& c = *copy;
    const Archive& r = *read;
    EXPECT_EQ(c.time, r.time);
    ASSERT_EQ(c.customs.size(), r.customs.size());
    for (size_t i = 0; i < c.customs.size(); ++i) {
        EXPECT_EQ(c.customs[i].use_count(), 1);
        EXPECT_EQ(c.customs[i]->name, r.customs[i]->name);
        ExpectAsRead(c.customs[i]->playerEffects, r.customs[i]->playerEffects);
        ExpectAsRead(c.customs[i]->enemyEffects, r.customs[i]->enemyEffects);
    }
    ExpectAsRead(c.itemEffects, r.itemEffects);
    ExpectAsRead(c.scores, r.scores);
    ASSERT_TRUE(c.playerStatus);
    EXPECT_EQ(c.playerStatus.use_count(), 1);
    ExpectAsRead(*c.playerStatus, *r.playerStatus);
    ExpectAsRead(c.playerEffects, r.playerEffects);
    ExpectAsRead(c.enemyEffects, r.enemyEffects);
    EXPECT_EQ(c.randomSeeds, r.randomSeeds);
}

TEST(ReadBack, ARunIsCopiedAsReadingItsTextGivesIt) {
    const std::vector<std::pair<const char*, std::function<ArchivePtr()>>> cases = {
        {"a fresh run", [] { return std::make_shared<Archive>(); }},
        {"every field set", PlainArchive},
        {"absent parts and entries", GappedArchive},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        const ArchivePtr source = make();
        // The text is taken before the copy is made, so the expectation is fixed even if copying
        // were to change the source.
        const std::string text = RunText(source);
        const ArchivePtr copy = ReadBack::Run(*source);
        ASSERT_TRUE(copy);
        // Nothing but this test holds the new run, so a caller may change it freely.
        EXPECT_EQ(copy.use_count(), 1);
        ExpectAsRead(copy, Parsed(text));
    }
}

TEST(ReadBack, ScoreLinesAreCopiedAsReadingTheirTableGivesThem) {
    // Four places with a gap at index 1. The copy has three lines, so copy[1] comes from lines[2],
    // the one without a result.
    std::vector<ScorePtr> lines = {PlainScore(), nullptr, PlainScore(), PlainScore()};
    lines[2]->result = nullptr;
    lines[3]->conditions.push_back(nullptr);
    lines[3]->result->list.push_back(nullptr);
    const std::string text = TableText(lines);
    std::vector<ScorePtr> copy;
    ASSERT_TRUE(ReadBack::ScoreLines(lines, copy));
    ExpectAsRead(copy, ParsedLines(text));

    const std::vector<std::pair<const char*, std::function<void(Score&)>>> refused = {
        {"a picture outside ASCII", [](Score& s) { s.lockIcon = "lock\xc3\xa9"; }},
        {"a result that is not a number",
         [](Score& s) { s.result->list[0]->value = std::numeric_limits<float>::quiet_NaN(); }},
        {"a kind that names nothing", [](Score& s) { s.calculateType = CalculateType(42); }},
    };
    for (const auto& [what, spoil] : refused) {
        SCOPED_TRACE(what);
        // Only the second line is spoilt. The good first line shows that one bad line refuses the
        // whole table, and that the bad line is not simply dropped.
        std::vector<ScorePtr> spoilt = {PlainScore(), PlainScore()};
        spoil(*spoilt[1]);
        EXPECT_FALSE(ReadBack::ScoreLines(spoilt, copy));
    }
}

TEST(ReadBack, WhatATextWouldNotGiveBackAsItIsHasNoCopyAndIsRead) {
    // Takes in what is logged while these runs are written and loaded; no case here looks at it.
    engine::LogCapture log;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Each case makes one change to a fresh PlainArchive and relies on its layout. itemEffects[1]
    // is the effect that is not shared, so a change there spoils a single place, while
    // playerStatus->list[1] is reached through the shared effect as well. JSON has no number for
    // NaN or infinity, and the byte 0xff does not occur in valid UTF-8.
    const std::vector<std::pair<const char*, std::function<void(Archive&)>>> cases = {
        {"a popup outside ASCII", [](Archive& a) { a.itemEffects[1]->popup = "Gold \u2603"; }},
        {"a quote in an entry's text",
         [](Archive& a) { a.playerStatus->list[0]->strValue = "say \"hi\""; }},
        {"a backslash in a modifier's name", [](Archive& a) { a.customs[0]->name = "C:\\x"; }},
        {"a tab in a score line's picture", [](Archive& a) { a.scores[0]->icon = "a\tb"; }},
        {"a control character in the date", [](Archive& a) { a.time = "2026\x7f"; }},
        {"a byte that is not UTF-8 in the date", [](Archive& a) { a.time = "2026\xff"; }},
        {"a value that is not a number",
         [](Archive& a) { a.enemyEffects[0]->status->list[0]->value = nan; }},
        {"an endless multiple", [](Archive& a) { a.playerStatus->list[1]->multiple = inf; }},
        {"an endless weight",
         [](Archive& a) { a.customs[0]->playerEffects[0]->status->list[0]->weight = -inf; }},
        {"a chance that is not a number", [](Archive& a) { a.playerEffects[3]->chance = nan; }},
        {"a condition's entry that is not a number",
         [](Archive& a) { a.itemEffects[1]->triggerConditions->list[0]->data->value = nan; }},
        {"an entry kind that names nothing",
         [](Archive& a) { a.itemEffects[1]->status->list[0]->dataType = DataType(123456); }},
        {"a run state that names nothing", [](Archive& a) { a.gameOverState = GameOverState(77); }},
        {"a comparison that names nothing",
         [](Archive& a) {
             a.playerEffects[0]->triggerConditions->list[0]->valueOperation = ValueOperation(99);
         }},
        {"a score condition that names nothing",
         [](Archive& a) { a.scores[1]->conditions[0]->achieveType = AchieveType(999); }},
        {"a score kind that names nothing",
         [](Archive& a) { a.scores[0]->scoreType = ScoreType(-3); }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        ArchivePtr source = PlainArchive();
        spoil(*source);
        // One unfit value anywhere in the run, however deep, leaves no copy at all.
        EXPECT_EQ(ReadBack::Run(*source), nullptr);

        // Written and loaded back, the run is what the reader makes of its text.
        ArchiveObject saved;
        saved.archive = source;
        const std::string text = saved.ToJsonText();
        ArchiveObject loaded;
        // The load still has to succeed: without a copy to take, the run must come from the text
        // itself. What becomes of the unfit value is not fixed here, just that loading and parsing
        // agree on it.
        ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
        ExpectAsRead(loaded.archive, Parsed(text));
    }
}

TEST(ReadBack, ALoadedRunIsTheTextsRunWhateverBecameOfTheRunWritten) {
    // Each change is made after the text was written, to the run, to the text or to neither. The
    // expected run is parsed from the text as it stands at the load, so a change to the run must
    // not show while a change to the text must.
    const std::vector<std::pair<const char*, std::function<void(Archive&, std::string&)>>> cases = {
        {"unchanged", [](Archive&, std::string&) {}},
        {"a number changed, same length", [](Archive& a, std::string&) { a.ID = 43; }},
        {"a float changed, same length",
         [](Archive& a, std::string&) { a.itemEffects[1]->status->list[0]->value = 2.0f; }},
        {"a shared entry changed in place",
         [](Archive& a, std::string&) { a.playerStatus->list[1]->value = 0.2f; }},
        {"an effect added",
         [](Archive& a, std::string&) { a.itemEffects.push_back(PlainEffect(3)); }},
        {"its text edited by hand, same length",
         [](Archive&, std::string& text) {
             // Both strings are 12 characters long, so the text keeps its length and comparing
             // lengths would not notice the edit. The loaded seed must be 65536, not the 65535 of
             // the run written.
             const size_t at = text.find("\"seed\":65535");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 12, "\"seed\":65536");
         }},
        {"its text read with spaces",
         [](Archive&, std::string& text) { text.insert(text.size() - 1, " "); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        ArchiveObject saved;
        saved.archive = PlainArchive();
        std::string text = saved.ToJsonText();
        change(*saved.archive, text);
        // Loads twice, so that a first load which used up or handed out what was kept would show
        // in the second.
        for (int load = 0; load < 2; ++load) {
            ArchiveObject loaded;
            ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
            ExpectAsRead(loaded.archive, Parsed(text));
            // The loaded run is a new object even when nothing changed, so playing on with it
            // leaves the written one alone.
            EXPECT_NE(loaded.archive, saved.archive);
        }
    }

    // Another run written since: the first run's text still gives the first.
    ArchiveObject first;
    first.archive = PlainArchive();
    const std::string text = first.ToJsonText();
    ArchiveObject second;
    second.archive = PlainArchive();
    // 24 and 42 have the same number of digits, so the two texts differ in content but not in
    // length. Text from the first run must still give 42 after the second was written.
    second.archive->ID = 24;
    second.ToJsonText();
    ArchiveObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(text, kAllCards));
    EXPECT_EQ(loaded.archive->ID, 42);
}

TEST(ReadBack, ALoadedScoreTableIsTheTextsTableWhateverBecameOfTheLinesWritten) {
    const std::vector<std::pair<const char*, std::function<void(ScoreDB&, std::string&)>>> cases = {
        {"unchanged", [](ScoreDB&, std::string&) {}},
        {"a value changed, same length", [](ScoreDB& t, std::string&) { t.scores[1]->value = 12; }},
        {"a condition's value changed",
         [](ScoreDB& t, std::string&) { t.scores[0]->conditions[0]->value = 5; }},
        {"a line added", [](ScoreDB& t, std::string&) { t.scores.push_back(PlainScore()); }},
        {"its text edited by hand, same length",
         [](ScoreDB&, std::string& text) {
             // rfind picks the last match, which lies in the second line. The replacement has the
             // same 16 characters but for the last digit, so again the length gives nothing away.
             const size_t at = text.rfind("\"scorePoint\":250");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 16, "\"scorePoint\":251");
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        ScoreDB saved;
        saved.scores = {PlainScore(), PlainScore()};
        std::string text = saved.ToJsonText();
        change(saved, text);
        for (int load = 0; load < 2; ++load) {
            ScoreDB loaded;
            ASSERT_TRUE(loaded.LoadJsonText(text));
            ExpectAsRead(loaded.scores, ParsedLines(text));
            // The written table is still alive here, so each loaded line has to be a separate
            // object from the lines it holds.
            for (const ScorePtr& line : loaded.scores)
                for (const ScorePtr& written : saved.scores) EXPECT_NE(line, written);
        }
    }
}

TEST(ReadBack, ScoreLinesNothingElseHoldsAreTheTextsLinesWhenLoaded) {
    // The table written is let go before the load, as a scene's is: its
    // lines are then held by nothing but what the table keeps of its write.
    const std::vector<std::pair<const char*, std::function<void(ScoreDB&, AchieveConditionPtr&)>>>
        before = {
            {"plain lines", [](ScoreDB&, AchieveConditionPtr&) {}},
            {"a line without a result",
             [](ScoreDB& t, AchieveConditionPtr&) { t.scores[1]->result = nullptr; }},
            {"a condition held elsewhere too",
             [](ScoreDB& t, AchieveConditionPtr& held) { held = t.scores[0]->conditions[0]; }},
            {"an absent condition",
             [](ScoreDB& t, AchieveConditionPtr&) { t.scores[1]->conditions.push_back(nullptr); }},
            {"a picture outside ASCII",
             [](ScoreDB& t, AchieveConditionPtr&) { t.scores[1]->lockIcon = "lock\xc3\xa9"; }},
            {"a condition that names nothing",
             [](ScoreDB& t, AchieveConditionPtr&) {
                 t.scores[0]->conditions[0]->clearValueType = ClearValueType(77);
             }},
        };
    for (const bool changedAfter : {false, true}) {
        for (const auto& [what, prepare] : before) {
            SCOPED_TRACE(std::string(what) + (changedAfter ? ", a value changed after" : ""));
            engine::LogCapture log;
            AchieveConditionPtr held;
            std::string text;
            {
                // The inner scope ends the written table before the load. The text and perhaps one
                // held condition are what this test keeps of it.
                ScoreDB saved;
                saved.scores = {PlainScore(), PlainScore()};
                prepare(saved, held);
                text = saved.ToJsonText();
                // Changed after the text was taken, so the lines no longer say what the text says
                // and must not be given back in its place.
                if (changedAfter) saved.scores[0]->conditions[0]->value = 5;
            }
            ScoreDB loaded;
            ASSERT_TRUE(loaded.LoadJsonText(text));
            ExpectAsRead(loaded.scores, ParsedLines(text));
            if (held) {
                // Only one case fills held; there the loaded line needs a condition of its own.
                EXPECT_NE(loaded.scores[0]->conditions[0], held);
            }
        }
    }
}

}  // namespace
}  // namespace tovran
