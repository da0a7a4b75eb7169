#include "data/JsonPath.h"

namespace tovran {

std::string JsonPath::Where() const {
    std::string out;
    for (const Segment& s : segments_) {
        if (s.name) {
            if (!out.empty()) out += '.';
            out += s.name;
        } else {
            out += '[' + std::to_string(s.index) + ']';
        }
    }
    return out.empty() ? "(document)" : out;
}

void JsonPath::Fail(std::string_view message) const {
    std::string line = file_;
    line += ": ";
    // The record is the first list position of the path: name it on its own.
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (!segments_[i].name) {
            line += "record " + std::to_string(segments_[i].index) + ", ";
            break;
        }
    }
    line += "field ";
    line += Where();
    line += ": ";
    line += message;
    throw ContentError(line);
}

}  // namespace tovran
