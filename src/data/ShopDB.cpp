/*
 * Leaves both the table load and the search by ID to shared templates, with no index kept.
 */
#include "data/ShopDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

ShopPtr ShopDB::GetShopByID(int ID) const {
    return TableLookup::First(shops, &Shop::ID, ID);
}

std::shared_ptr<ShopDB> ShopDB::LoadDB() {
    return TableLoader::Load<ShopDB>("ShopDB");
}

}  // namespace tovran
