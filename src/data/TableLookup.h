#pragma once
// The searches every content table shares: first record with an identifier,
// its position, the record at a position (null with a log line outside the
// list, where a list range error would otherwise end the program), and the
// list of names shown in pickers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tovran {

class TableLookup {
public:
    template <class T, class Id>
    static std::shared_ptr<T> First(const std::vector<std::shared_ptr<T>>& list, Id T::*field,
                                    Id id) {
        for (const auto& record : list)
            if (record && (*record).*field == id) return record;
        return nullptr;
    }
    template <class T, class Id>
    static int IndexOf(const std::vector<std::shared_ptr<T>>& list, Id T::*field, Id id,
                       int absent) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && (*list[i]).*field == id) return static_cast<int>(i);
        return absent;
    }
    template <class T>
    static std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index,
                                 const char* what) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            engine::Log::Error(std::string(what) + ": position " + std::to_string(index) +
                               " outside the list of " + std::to_string(list.size()));
            return nullptr;
        }
        return list[static_cast<size_t>(index)];
    }
    // One name per record, `nameOf` a field, a member function or a callable
    // taking the record. An absent record gets an empty name, so a name's
    // position stays the record's position.
    template <class T, class NameOf>
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<T>>& list,
                                          NameOf nameOf) {
        std::vector<std::string> names;
        names.reserve(list.size());
        for (const auto& record : list)
            names.push_back(record ? std::string(std::invoke(nameOf, *record)) : std::string());
        return names;
    }
};

}  // namespace tovran
