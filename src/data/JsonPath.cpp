/*
 * Turns the chain of open scopes into the place a fault is reported at, then either throws that
 * line as a ContentError or logs it so that a lenient read can go on.
 */
#include "data/JsonPath.h"

#include "engine/core/Log.h"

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
    throw ContentError(Describe(message));
}

void JsonPath::Skipped(const std::exception& fault) const {
    // A ContentError thrown by Fail already carries file and field, so describing it again would
    // print the place twice. Other exceptions, such as the JSON library's own, get the place added
    // here.
    const bool placed = dynamic_cast<const ContentError*>(&fault) != nullptr;
    engine::Log::Warning((placed ? std::string(fault.what()) : Describe(fault.what())) +
                         "; skipped, the rest is kept");
}

std::string JsonPath::Describe(std::string_view message) const {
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
    return line;
}

}  // namespace tovran
