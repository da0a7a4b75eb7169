/*
 * Finds dialogues by ID or position in one list, and deep-copies the whole table so that a holder
 * can change its records freely.
 */
#include "data/DialogDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

DialogPtr DialogDB::GetDialogByID(int ID) const {
    return TableLookup::First(dialogs, &Dialog::ID, ID);
}

int DialogDB::GetIndexByDialogID(int ID) const {
    // The fallback 0 is also the first dialogue's index, so the result alone does not prove that
    // the ID exists.
    return TableLookup::IndexOf(dialogs, &Dialog::ID, ID, 0);
}

std::vector<std::string> DialogDB::GetDialogNames() const {
    return TableLookup::Names(dialogs, &Dialog::title);
}

DialogPtr DialogDB::GetDialogByIndex(int index) const {
    return TableLookup::At(dialogs, index, "DialogDB.dialogs");
}

std::shared_ptr<DialogDB> DialogDB::Copy() const {
    auto copy = std::make_shared<DialogDB>();
    copy->dialogs.reserve(dialogs.size());
    // A null record keeps its slot, so indexes match the source.
    for (const DialogPtr& d : dialogs) copy->dialogs.push_back(d ? d->Clone() : nullptr);
    return copy;
}

std::shared_ptr<DialogDB> DialogDB::LoadDB() {
    return TableLoader::Load<DialogDB>("DialogDB");
}

}  // namespace tovran
