#pragma once
// Where a content reader is inside a document: the file and the chain of
// fields and list positions, so that a fault names file, record and field.
// Faults are thrown as ContentError and caught once per file by the loader.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovran {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonPath {
public:
    explicit JsonPath(std::string file) : file_(std::move(file)) {}

    // Segments pushed for the lifetime of a scope.
    class Scope {
    public:
        explicit Scope(JsonPath& path) : path_(path) {}
        ~Scope() { path_.segments_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonPath& path_;
    };
    [[nodiscard]] Scope Field(const char* name) {
        segments_.push_back({name, 0});
        return Scope(*this);
    }
    [[nodiscard]] Scope Index(size_t index) {
        segments_.push_back({nullptr, index});
        return Scope(*this);
    }

    // Saved records are read leniently: a field or list entry that does not
    // read is skipped with one warning naming it, and everything else of the
    // record is kept. Content stays strict: its first fault ends the read.
    void SetLenient(bool lenient) { lenient_ = lenient; }
    bool lenient() const { return lenient_; }
    // The warning for a skipped field or entry; `fault` is the text of the
    // ContentError (which names the place) or another reading error (named
    // here).
    void Skipped(const std::exception& fault) const;

    const std::string& file() const { return file_; }
    // "items[3].effects[0].chance", or "(document)" at the top.
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;
    // The line Fail throws: "FILE: record N, field PATH: MESSAGE".
    std::string Describe(std::string_view message) const;

private:
    struct Segment {
        const char* name;  // null for a list position
        size_t index;
    };
    std::string file_;
    std::vector<Segment> segments_;
    bool lenient_ = false;
};

}  // namespace tovran
