#include "run/ScoreDB.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "run/AchieveCondition.h"
#include "run/ReadBack.h"
#include "run/RecordText.h"

namespace tovran {

OrderedJson ToJson(const ScoreDB& db) {
    OrderedJson out = OrderedJson::object();
    out["scores"] = ToJson(db.scores);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ScoreDB& out) {
    JsonObject o(j, path);
    o.Get("scores", out.scores).Done();
}

namespace {

// Everything a score line's text is made of, in the order RecordText writes it
// (ScoreLineText with the achievement fields, conditions and result it
// holds): the texts, and every number and flag with the lengths of the lists
// they are in, floats by their bits. Two lines with the same image have the
// same text.
struct LineImage {
    std::vector<std::string> texts;
    std::vector<int32_t> numbers;

    bool operator==(const LineImage&) const = default;
};

// Goes through the image of a line in order, handing each text and number
// to `sink`; false when the line's text must be made every time (a float
// that is not finite is written with a warning each time).
template <class Sink>
bool VisitImage(const Score& score, Sink& sink) {
    sink.Text(score.name);
    sink.Text(score.icon);
    sink.Text(score.lockIcon);
    sink.Text(score.desc);
    sink.Text(score.steamID);
    sink.Numbers({score.ID});
    for (const AchieveConditionPtr& c : score.conditions) {
        if (!c) continue;
        sink.Numbers({1, EnumToJson(c->achieveType), EnumToJson(c->victoryType),
                      EnumToJson(c->clearanceType), EnumToJson(c->valueOperation), c->unitID,
                      c->value, c->goValue, EnumToJson(c->updateValueType),
                      EnumToJson(c->clearValueType)});
    }
    sink.Numbers({0});  // the conditions end
    if (const Status* result = score.result.get()) {
        sink.Numbers({1});
        for (const DataPtr& entry : result->list) {
            if (!entry) continue;
            const Data& d = *entry;
            if (!std::isfinite(d.value) || !std::isfinite(d.multiple) || !std::isfinite(d.weight))
                return false;
            sink.Numbers({1, EnumToJson(d.affectType), EnumToJson(d.dataType), d.ID,
                          EnumToJson(d.valueType), std::bit_cast<int32_t>(d.value), d.skillID,
                          d.skillIDCondition, std::bit_cast<int32_t>(d.multiple),
                          std::bit_cast<int32_t>(d.weight)});
            sink.Text(d.strValue);
        }
        sink.Numbers({0, EnumToJson(result->effectiveType), result->randomCount,
                      result->removeOthers ? 1 : 0});
    } else {
        sink.Numbers({0});
    }
    sink.Numbers({score.isAchievement ? 1 : 0, score.unlockUnit ? 1 : 0, score.unLock ? 1 : 0,
                  EnumToJson(score.scoreType), EnumToJson(score.updateValueType),
                  EnumToJson(score.calculateType), EnumToJson(score.scoreMergeType), score.value,
                  score.scorePoint});
    return true;
}

// The image of a line, made in the storage `image` already has; false as
// VisitImage.
bool ImageOf(const Score& score, LineImage& image) {
    struct Build {
        LineImage& image;
        size_t texts = 0;
        void Text(const std::string& text) {
            if (texts < image.texts.size())
                image.texts[texts] = text;
            else
                image.texts.push_back(text);
            ++texts;
        }
        void Numbers(std::initializer_list<int32_t> numbers) {
            image.numbers.insert(image.numbers.end(), numbers);
        }
    } build{image};
    image.numbers.clear();
    const bool kept = VisitImage(score, build);
    image.texts.resize(build.texts);
    return kept;
}

// Whether the line's image is `image`, read off the line where it stands: a
// table is saved every turn and most of its lines are as they were, so their
// image is not made again to be compared.
bool HasImage(const Score& score, const LineImage& image) {
    struct Compare {
        const LineImage& image;
        size_t texts = 0;
        size_t numbers = 0;
        bool same = true;
        void Text(const std::string& text) {
            same = same && texts < image.texts.size() && image.texts[texts] == text;
            ++texts;
        }
        void Numbers(std::initializer_list<int32_t> numbers) {
            same = same && image.numbers.size() - this->numbers >= numbers.size() &&
                   std::equal(numbers.begin(), numbers.end(),
                              image.numbers.begin() + static_cast<std::ptrdiff_t>(this->numbers));
            this->numbers += numbers.size();
        }
    } compare{image};
    return VisitImage(score, compare) && compare.same && compare.texts == image.texts.size() &&
           compare.numbers == image.numbers.size();
}

// Whether two images differ in nothing but their last two numbers, the
// line's value and score point: a line whose score moved since it was last
// written (the most common change from one turn to the next).
bool DiffersInScoreAlone(const LineImage& a, const LineImage& b) {
    const size_t n = a.numbers.size();
    return n >= 2 && n == b.numbers.size() && a.texts == b.texts &&
           std::equal(a.numbers.begin(), a.numbers.end() - 2, b.numbers.begin());
}

// The lines of the table written last, by place, with their texts: a table
// is saved every turn and most of its lines are as they were.
struct KeptLine {
    LineImage image;
    std::string text;
    bool kept = false;
};

std::vector<KeptLine>& KeptLines() {
    thread_local std::vector<KeptLine> lines;
    return lines;
}

// The score table is saved every turn: its text is made directly (see
// RecordText), field for field as ToJson(ScoreDB) puts them, and a line whose
// image is that of the line written last at its place is given that line's
// text again.
std::string TextOf(const std::vector<ScorePtr>& scores) {
    std::string text;
    text.reserve(16384);
    RecordText writer(text);
    writer.Open('{');
    writer.Key("scores");
    std::vector<KeptLine>& kept = KeptLines();
    thread_local LineImage image;
    size_t place = 0;
    writer.Records(scores, [&](const Score& score) {
        if (kept.size() <= place) kept.resize(place + 1);
        KeptLine& line = kept[place++];
        if (line.kept && HasImage(score, line.image)) {
            writer.Put(line.text);
            return;
        }
        if (!ImageOf(score, image)) {
            line.kept = false;
            writer.ScoreLineText(score);
            return;
        }
        const size_t start = writer.Written();
        // A line's value and score point are its last fields: when only they
        // changed, the kept text up to the value is followed by the new ones.
        constexpr std::string_view kValue = "\"value\":";
        constexpr std::string_view kScorePoint = ",\"scorePoint\":";
        const size_t value = line.kept && DiffersInScoreAlone(image, line.image)
                                 ? line.text.rfind(kValue)
                                 : std::string::npos;
        if (value != std::string::npos) {
            writer.Put(line.text.data(), value + kValue.size());
            writer.Int(score.value);
            writer.Put(kScorePoint.data(), kScorePoint.size());
            writer.Int(score.scorePoint);
            writer.Put('}');
        } else {
            writer.ScoreLineText(score);
        }
        std::swap(line.image, image);
        line.text.assign(writer.WrittenSince(start));
        line.kept = true;
    });
    writer.Close('}');
    writer.Finish();
    return text;
}

// The lines of the table this thread wrote last, with the length of its
// text: the next scene load reads that text back.
struct WrittenTable {
    std::vector<ScorePtr> lines;
    size_t size = 0;
    bool held = false;
};

WrittenTable& LastWritten() {
    thread_local WrittenTable written;
    return written;
}

// The lines that reading `text` gives, made from the lines written last when
// the text is byte for byte the one they write as read (see ReadBack): taken
// over where nothing else holds them any more (the scene that wrote them is
// gone), copied otherwise. False when the text must be read. The lines
// written last are let go either way: a table is read back once after it is
// written.
bool ReadWritten(const std::string& text, std::vector<ScorePtr>& out) {
    WrittenTable& last = LastWritten();
    if (!last.held) return false;
    last.held = false;
    const bool sameSize = last.size == text.size();
    std::vector<ScorePtr> read;
    const bool taken = sameSize && ReadBack::TakeScoreLines(last.lines, read);
    last.lines.clear();
    if (!taken || TextOf(read) != text) return false;
    out = std::move(read);
    return true;
}

}  // namespace

std::string ScoreDB::ToJsonText() const {
    std::string text = TextOf(scores);
    WrittenTable& last = LastWritten();
    last.lines.assign(scores.begin(), scores.end());
    last.size = text.size();
    last.held = true;
    return text;
}

bool ScoreDB::LoadJsonText(const std::string& text) {
    if (ReadWritten(text, scores)) return true;
    return SaveJson::LoadRecord(text, "score table", *this);
}

}  // namespace tovran
