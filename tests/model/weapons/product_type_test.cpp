// Production types: producttype.dat read and written, damaged files refused, weapon marks and dated entries.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/binary_list_file.h"
#include "model/data_path.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/support/test_weapons.h"
#include "platform/message_box.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using small_game::AddDated;
using small_game::Day;
using small_game::MakeProductType;
using small_game::ProductionWeapon;
using small_game::SmallGame;

namespace {

std::string ProductTypePath() {
  std::string path;
  MakeDataPath(path, kProductTypeFileName, kDataPathProgram);
  return path;
}

void WriteTypes(const std::vector<const KWTCProductType*>& types) {
  std::vector<const void*> records(types.begin(), types.end());
  WriteBinaryListRecords(ProductTypePath().c_str(), sizeof(KWTCProductType), records);
}

// The header and the records' bytes, each record cut or padded to recordSize.
std::string FileBytes(std::int32_t recordSize, const std::vector<const KWTCProductType*>& types) {
  // The file is a four-byte record size in host byte order followed by the records. It holds no
  // record count, so the reader must get the number from the length of the rest.
  std::string bytes(reinterpret_cast<const char*>(&recordSize), 4);
  for (const KWTCProductType* type : types) {
    std::string record(reinterpret_cast<const char*>(type), sizeof(KWTCProductType));
    record.resize(static_cast<std::size_t>(recordSize), '\0');
    bytes += record;
  }
  return bytes;
}

// The message of the data-file error that loading throws; "" when it loads.
std::string LoadError(KWTCGameState& game) {
  try {
    game.LoadProductTypes();
  } catch (tqCError* error) {
    // Errors are thrown as pointers, so this handler owns the object and copies the text before
    // deleting it. An error of another class gets a text of its own, so it can't pass for a
    // successful load.
    auto* dataError = dynamic_cast<tqCDataFileError*>(error);
    std::string message = dataError != nullptr ? dataError->GetMessage() : "another error";
    delete error;
    return message;
  }
  return "";
}

}  // namespace

// The fields lie where the file has them.
static_assert(offsetof(KWTCProductType, weaponSet) == 34);
// The weapon set starts at 34 and takes 1250 bytes, one bit for each id from 0 to 9999, which puts
// the entries at 34 + 1250 = 1284.
static_assert(offsetof(KWTCProductType, entries) == 1284);
static_assert(offsetof(KWTCDatedEntry, year) == 2);
static_assert(offsetof(KWTCDatedEntry, flag) == 4);
static_assert(offsetof(KWTCDatedEntry, evolveTo) == 6);
// Four 16-bit ids from offset 6 fill the bytes up to 14, and four more end the entry at 22. A
// thousand entries take 22000 bytes, and 1284 + 22000 = 23284 is the full record.
static_assert(offsetof(KWTCDatedEntry, improveTo) == 14);

TEST(ProductTypeRecord, FieldsLieWhereTheFileHasThem) {
  auto type = MakeProductType("x");
  type->AddWeapon(9999);
  type->AddWeapon(10);
  // Id 9999 lies in byte 9999 / 8 = 1249 at bit 9999 % 8 = 7, hence 0x80; id 10 lies in byte 1 at
  // bit 2, hence 0x04.
  EXPECT_EQ(type->weaponSet[1249], 0x80);
  EXPECT_EQ(type->weaponSet[1], 0x04);
  EXPECT_TRUE(type->HasWeapon(10));
  EXPECT_FALSE(type->HasWeapon(11));
  // Id 10000 would index byte 1250, one past the set, so the range has to be checked before the
  // bytes are read.
  EXPECT_FALSE(type->HasWeapon(10000));
  EXPECT_FALSE(type->HasWeapon(-1));
}

TEST(ProductTypeFile, WrittenTypesReadBackByteForByteAndAppend) {
  SmallGame fixture;
  auto first = MakeProductType("帝国");
  auto second = MakeProductType("連邦");
  KWTCDatedEntry& entry = AddDated(*first, 1001, 1937, 1);
  entry.evolveTo[0] = 1002;
  entry.improveTo[3] = 9999;
  AddDated(*second, 2001, 1940, 12, 1);
  WriteTypes({first.get(), second.get()});
  EXPECT_EQ(fixture.folder.Read(kProductTypeFileName).size(), 4u + 2 * 23284u);

  KWTCGameState& game = fixture.State();
  game.LoadProductTypes();
  ASSERT_EQ(game.GetProductTypeCount(), 2);
  EXPECT_EQ(std::memcmp(&game.GetProductType(0), first.get(), sizeof(KWTCProductType)), 0);
  EXPECT_EQ(std::memcmp(&game.GetProductType(1), second.get(), sizeof(KWTCProductType)), 0);
  // Loading doesn't clear the list: a second call adds the same two types again.
  game.LoadProductTypes();
  EXPECT_EQ(game.GetProductTypeCount(), 4);
}

TEST(ProductTypeFile, MissingFileLeavesTheListEmptyWithoutAMessage) {
  SmallGame fixture;
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  // Unlike weapon.dat, whose absence throws, a missing producttype.dat is an accepted state; a
  // throw here would fail the test.
  fixture.State().LoadProductTypes();
  EXPECT_EQ(fixture.State().GetProductTypeCount(), 0);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  platform::SetMessageBoxEcho(true);
}

TEST(ProductTypeFile, ShorterRecordsLeaveTheirTailZero) {
  SmallGame fixture;
  auto type = MakeProductType("英連邦");
  type->AddWeapon(3001);
  AddDated(*type, 3002, 1942, 7);
  // Name and weapon set only: the dated entries are cut off.
  fixture.folder.Write(kProductTypeFileName, FileBytes(1284, {type.get(), type.get()}));
  KWTCGameState& game = fixture.State();
  game.LoadProductTypes();
  // The second record is the one checked below, because it reads correctly only if the reader
  // steps by the file's 1284 bytes and not by the size of the struct.
  ASSERT_EQ(game.GetProductTypeCount(), 2);
  EXPECT_STREQ(game.GetProductType(1).name, type->name);
  // AddDated has set the bit for 3002 as well, and the set survives the cut. The entry itself lay
  // beyond byte 1284, so its place in memory must read as zero.
  EXPECT_TRUE(game.GetProductType(1).HasWeapon(3002));
  EXPECT_EQ(game.GetProductType(1).FindEntry(3002), nullptr);
}

TEST(ProductTypeFile, DamagedFilesAreRefusedNamingTheFault) {
  struct Case {
    const char* what;
    std::int32_t recordSize;
    void (*damage)(KWTCProductType&);
    const char* message;
  };
  // The messages number types and entries from 0: the damage goes into the second record, reported
  // as type 1, and entries[7] is reported as number 7. Size 23285 is one byte more than the
  // struct.
  const std::vector<Case> cases = {
      {"record larger than ours", 23285, [](KWTCProductType&) {}, "レコード長 23285"},
      {"record size 0", 0, [](KWTCProductType&) {}, "レコード長 0"},
      {"dated weapon id 10000", 23284, [](KWTCProductType& t) { t.entries[7].weaponId = 10000; },
       "生産タイプ 1 の 7 番目の項目: 兵器番号 10000"},
      {"evolve id 65535", 23284, [](KWTCProductType& t) { t.entries[999].evolveTo[3] = 65535; }, "兵器番号 65535"},
      {"improve id 12000", 23284, [](KWTCProductType& t) { t.entries[0].improveTo[0] = 12000; }, "兵器番号 12000"},
      {"name without its NUL", 23284, [](KWTCProductType& t) { std::memset(t.name, 'A', sizeof t.name); },
       "生産タイプ 1: 名前が終端されていません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGame fixture;
    auto good = MakeProductType("帝国");
    auto bad = MakeProductType("連邦");
    c.damage(*bad);
    fixture.folder.Write(kProductTypeFileName, FileBytes(c.recordSize, {good.get(), bad.get()}));
    // The streamed LoadError runs only when the check fails, and then loads the file once more to
    // show its message.
    EXPECT_NE(LoadError(fixture.State()).find(c.message), std::string::npos) << LoadError(fixture.State());
    // The first record is good, yet it must not stay in the list once the second is refused.
    EXPECT_EQ(fixture.State().GetProductTypeCount(), 0);
  }
}

TEST(ProductTypeMarks, TypesSetTheirBitsAndTypesFromSixteenOnSetNone) {
  SmallGame fixture;
  KWTCGameState& game = fixture.State();
  fixture.AddWeapon(ProductionWeapon(1001, kLayerGround, 0));
  fixture.AddWeapon(ProductionWeapon(1002, kLayerGround, 0));
  fixture.AddWeapon(ProductionWeapon(1003, kLayerGround, 0).InProduct(0));
  fixture.AddWeapon(ProductionWeapon(1004, kLayerGround, 0));
  fixture.AddWeapon(ProductionWeapon(1005, kLayerGround, 0));
  std::vector<std::unique_ptr<KWTCProductType>> types;
  for (int j = 0; j < 17; ++j) types.push_back(MakeProductType(("type" + std::to_string(j)).c_str()));
  AddDated(*types[16], 1001, 1940, 1);  // only type 16
  AddDated(*types[0], 1002, 1939, 3);
  AddDated(*types[2], 1002, 1941, 5);
  AddDated(*types[15], 1002, 1941, 5);
  AddDated(*types[1], 1003, 1940, 1);  // not in the game
  types[3]->AddWeapon(1004);           // in a weapon set without a dated entry
  AddDated(*types[0], 1005, 1944, 2);
  AddDated(*types[0], 1005, 1937, 1);  // a second entry: the first one counts
  std::vector<const KWTCProductType*> records;
  for (const auto& type : types) records.push_back(type.get());
  WriteTypes(records);

  game.LoadProductTypes();
  ASSERT_EQ(game.GetProductTypeCount(), 17);
  game.MarkProductTypes();
  EXPECT_EQ(game.GetWeapon(1001).productTypeBits, 0);
  // Types 0, 2 and 15 date this weapon: 0x0001 + 0x0004 + 0x8000 = 0x8005. Type 16 would need a
  // seventeenth bit, so weapon 1001 stays unmarked.
  EXPECT_EQ(game.GetWeapon(1002).productTypeBits, 0x8005);
  EXPECT_EQ(game.GetWeapon(1003).productTypeBits, 0);
  // A bit in a type's weapon set is not enough; the marks come from dated entries.
  EXPECT_EQ(game.GetWeapon(1004).productTypeBits, 0);
  EXPECT_EQ(game.GetWeapon(1005).productTypeBits, 0x0001);

  EXPECT_EQ(game.FindWeaponEntry(1002), &game.GetProductType(0).entries[0]);
  // Type 0 holds 1002 at index 0 and 1005 at 1 and 2. The lookup takes the lower index, though the
  // entry at 2 has the earlier date.
  EXPECT_EQ(game.FindWeaponEntry(1005), &game.GetProductType(0).entries[1]);
  EXPECT_EQ(game.FindWeaponEntry(1001), &game.GetProductType(16).entries[0]);
  EXPECT_EQ(game.FindWeaponEntry(1004), nullptr);
  // Unused entries hold weapon id 0, so a plain search for 0 would return one of them.
  EXPECT_EQ(game.FindWeaponEntry(0), nullptr);
}

TEST(ProductTypeDates, AnEntryIsAvailableFromTheFirstOfItsMonth) {
  SmallGame fixture;
  KWTCGameState& game = fixture.State();
  auto type = MakeProductType("帝国");
  AddDated(*type, 1201, 1941, 12);
  game.productTypes.push_back(*type);
  struct Case {
    int id;
    KWTCGameDate date;
    bool available;
  };
  // The year decides before the month: January 1942 is late enough although 1 < 12, and December
  // 1940 is too early although the month matches. Ids without an entry, 1202 and 0, are
  // unavailable even in 1945.
  const std::vector<Case> cases = {
      {1201, Day(1941, 11, 30), false}, {1201, Day(1941, 12, 1), true},   {1201, Day(1942, 1, 1), true},
      {1201, Day(1942, 12, 31), true},  {1201, Day(1940, 12, 31), false}, {1202, Day(1945, 1, 1), false},
      {0, Day(1945, 1, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.IsWeaponEntryAvailable(c.id, c.date), c.available)
        << c.id << " on " << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(ProductTypeLookup, IndexesFromFilesAreChecked) {
  SmallGame fixture;
  KWTCGameState& game = fixture.State();
  game.productTypes.push_back(*MakeProductType("帝国"));
  game.productTypes.push_back(*MakeProductType("連邦"));
  EXPECT_EQ(game.FindProductType(1), &game.GetProductType(1));
  // Two types give the valid indexes 0 and 1. Outside them FindProductType answers nullptr, while
  // RequireProductType throws with the caller's file name as the caption.
  EXPECT_EQ(game.FindProductType(2), nullptr);
  EXPECT_EQ(game.FindProductType(-1), nullptr);
  EXPECT_EQ(&game.RequireProductType(0, "map\\test.map"), &game.GetProductType(0));
  try {
    game.RequireProductType(5, "map\\test.map");
    ADD_FAILURE() << "production type 5 was accepted";
  } catch (tqCError* error) {
    auto* dataError = dynamic_cast<tqCDataFileError*>(error);
    ASSERT_NE(dataError, nullptr);
    EXPECT_EQ(dataError->GetMessage(), std::string("生産タイプ 5 がありません（生産タイプは 2 種類）"));
    EXPECT_EQ(dataError->GetCaption(), std::string("map\\test.map"));
    delete error;
  }
}

TEST(ProductTypeData, BundledTypesListOnlyKnownWeaponsWithOneDateEach) {
  testing_support::BundledProgramFolder folder;
  platform::SetMessageBoxEcho(false);
  {
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    // Arms come before weapons, because weapon lines refer to them by name; the marks come last,
    // because they need both weapons and types.
    game.LoadArms();
    game.LoadWeapons();
    game.LoadProductTypes();
    game.MarkProductTypes();
    ASSERT_GE(game.GetProductTypeCount(), 6);
    EXPECT_STREQ(game.GetProductType(0).name, "帝国");
    EXPECT_STREQ(game.GetProductType(1).name, "連邦");

    for (int j = 0; j < game.GetProductTypeCount(); ++j) {
      const KWTCProductType& type = game.GetProductType(j);
      SCOPED_TRACE(j);
      std::set<int> years;
      for (int id = 0; id < kWeaponIdLimit; ++id) {
        if (type.HasWeapon(id)) {
          EXPECT_TRUE(game.HasWeapon(id)) << id;
        }
      }
      for (const KWTCDatedEntry& entry : type.entries) {
        if (entry.weaponId == 0) continue;
        EXPECT_TRUE(game.HasWeapon(entry.weaponId)) << entry.weaponId;
        EXPECT_TRUE(type.HasWeapon(entry.weaponId)) << entry.weaponId;
        // FindEntry returns the first match, so comparing addresses proves that no earlier entry
        // of this type has the same id.
        EXPECT_EQ(type.FindEntry(entry.weaponId), &entry) << entry.weaponId;
        // The game reads a weapon's date from the first type that dates it.
        const KWTCDatedEntry* first = game.FindWeaponEntry(entry.weaponId);
        // The pointer can't be null, since this entry is itself a match. Types that share a weapon
        // must agree on its date.
        EXPECT_EQ(first->year, entry.year) << entry.weaponId;
        EXPECT_EQ(first->month, entry.month) << entry.weaponId;
        EXPECT_GE(entry.GetYear(), 1937);
        EXPECT_LE(entry.GetYear(), 1945);
        years.insert(entry.GetYear());
        for (int s = 0; s < kSuccessorCount; ++s) {
          // Zero is an empty successor slot. A successor must be dated in this same type; an entry
          // in another type doesn't count.
          for (int successor : {entry.evolveTo[s], entry.improveTo[s]}) {
            if (successor != 0) {
              EXPECT_NE(type.FindEntry(successor), nullptr) << entry.weaponId << " -> " << successor;
            }
          }
        }
        if (j < kMarkedProductTypeCount) {
          // The shift binds tighter than &, so this tests bit 1 << j. Types beyond the marked ones
          // have no bit, hence the guard.
          EXPECT_NE(game.GetWeapon(entry.weaponId).productTypeBits & 1 << j, 0);
        }
      }
      // The weapons of a side appear through the war.
      if (j < 2) {
        // The allowed range 1937 to 1945 spans nine years, and at least seven different ones must
        // occur.
        EXPECT_GE(years.size(), 7u);
      }
    }
    // The two campaign sides make their own weapons.
    EXPECT_TRUE(game.GetProductType(0).HasWeapon(1002));
    EXPECT_TRUE(game.GetProductType(1).HasWeapon(2002));
    EXPECT_FALSE(game.GetProductType(0).HasWeapon(2002));
  }
  platform::SetMessageBoxEcho(true);
}
