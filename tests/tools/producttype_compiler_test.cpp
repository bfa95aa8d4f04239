// The production-type compiler: a tiny source to producttype.dat, and bad sources refused with their line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/weapons/product_type.h"
#include "platform/sjis.h"
#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

using testing_support::TempFolder;

namespace {

// The product column decides whether a weapon may be listed. 2002 is the one row with "-", and a
// listing of it is refused as "not in the game". A listing of 1999, which has no row here, gets a
// different message, so both ways of failing can be told apart.
const char* const kWeapons =
    "id\tname\tproduct\n"
    "1001\tA\t○\n"
    "1002\tB\t○\n"
    "1003\tC\t○\n"
    "1004\tF\t○\n"
    "2001\tD\t○\n"
    "2002\tE\t-\n";

const char* const kHeader = "# production types\ntype\tweapon\tdate\tevolve\timprove\n";

// Literals here are Shift-JIS; the sources are UTF-8.
std::string Utf8(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

// Compiles the source beside the tiny weapon table; answers the output bytes.
std::string Compile(const TempFolder& folder, const std::string& rows) {
  // The compiler is handed the source and the output path but no weapon table, so weapon.tsv has
  // to lie in the same folder before the call.
  folder.Write("weapon.tsv", Utf8(kWeapons));
  std::string source = folder.Write("producttype.tsv", Utf8(kHeader + rows));
  // A bad source leaves by a SourceError here, before the output is read; the refusal test relies
  // on that.
  datac::CompileProductTypes(source, folder.Path() + "producttype.dat");
  return folder.Read("producttype.dat");
}

}  // namespace

TEST(ProductTypeCompiler, TinySourceGivesTheRecords) {
  TempFolder folder;
  // The rows of the two types are mixed on purpose: records follow the first appearance of each
  // type, and the later 連邦 row still joins the second record. The first row names 1003 and 1002
  // before their own rows, so successors may be listed further down. 1001 may stand under both
  // types because both rows give it the same date.
  std::string bytes = Compile(folder,
                              "帝国\t1001\t1937-01\t1003\t1002\n"
                              "連邦\t2001\t1940-12\t-\t-\n"
                              "帝国\t1002\t1940-07\t-\t-\n"
                              "帝国\t1003\t1941-06\t-\t-\n"
                              "帝国\t1004\t-\t-\t-\n"
                              "連邦\t1001\t1937-01\t-\t-\n");
  // An int32 record size, then one record per type. This must stop the test on failure, since the
  // copies below would read past the end of a shorter string.
  ASSERT_EQ(bytes.size(), 4u + 2 * sizeof(KWTCProductType));
  std::int32_t recordSize = 0;
  std::memcpy(&recordSize, bytes.data(), 4);
  EXPECT_EQ(recordSize, 23284);
  KWTCProductType types[2];
  // Copied rather than cast, because offset 4 of a string's buffer need not be aligned for the
  // record.
  std::memcpy(types, bytes.data() + 4, sizeof types);

  EXPECT_STREQ(types[0].name, "帝国");  // Shift-JIS
  EXPECT_STREQ(types[1].name, "連邦");
  for (int id : {1001, 1002, 1003, 1004}) EXPECT_TRUE(types[0].HasWeapon(id)) << id;
  EXPECT_FALSE(types[0].HasWeapon(2001));
  EXPECT_TRUE(types[1].HasWeapon(2001));

  // Entries in source order; an undated weapon is in the weapon set only.
  const KWTCDatedEntry& first = types[0].entries[0];
  EXPECT_EQ(first.weaponId, 1001);
  // Years count from 1900, so 1937-01 becomes 37 and 1.
  EXPECT_EQ(first.year, 37);
  EXPECT_EQ(first.month, 1);
  EXPECT_EQ(first.flag, 0);
  EXPECT_EQ(first.evolveTo[0], 1003);
  // One successor was given; the next place in the list stays 0.
  EXPECT_EQ(first.evolveTo[1], 0);
  EXPECT_EQ(first.improveTo[0], 1002);
  const KWTCDatedEntry& second = types[0].entries[1];
  EXPECT_EQ(second.weaponId, 1002);
  EXPECT_EQ(second.year, 40);
  EXPECT_EQ(second.month, 7);
  EXPECT_EQ(second.flag, 1);  // a successor of 1001
  EXPECT_EQ(types[0].entries[2].weaponId, 1003);
  EXPECT_EQ(types[0].entries[2].flag, 1);
  // Three of the four 帝国 weapons are dated, so the fourth entry is still empty.
  EXPECT_EQ(types[0].entries[3].weaponId, 0);
  EXPECT_EQ(types[0].FindEntry(1004), nullptr);
  EXPECT_EQ(types[1].entries[1].weaponId, 1001);
  EXPECT_EQ(types[1].entries[1].flag, 0);
}

TEST(ProductTypeCompiler, BadSourcesAreRefusedNamingTheLine) {
  struct Case {
    const char* rows;
    const char* message;
  };
  // Messages are matched as substrings, so most cases give just the line and the start of the
  // text. The long type name has 17 characters of two bytes each, 34 in Shift-JIS, which shows
  // that the length is measured after conversion from UTF-8. The last case has no rows and
  // therefore no line to name.
  const std::vector<Case> cases = {
      {"帝国\t1001\t1937-01\t-\t-\n連邦\t1001\t1938-01\t-\t-\n",
       "producttype.tsv:4: weapon 1001 has the date 1938-01 but 1937-01 on line 3"},
      {"帝国\t1001\t1937-01\t-\t-\n連邦\t1001\t-\t-\t-\n", ":4: weapon 1001 has the date -"},
      {"帝国\t1999\t1937-01\t-\t-\n", ":3: weapon 1999 is not in weapon.tsv"},
      {"帝国\t2002\t1937-01\t-\t-\n", ":3: weapon 2002 is not in the game"},
      {"帝国\t10000\t1937-01\t-\t-\n", ":3: weapon '10000' is not a weapon id 1-9999"},
      {"帝国\t1001\t1937-13\t-\t-\n", ":3: date '1937-13'"},
      {"帝国\t1001\t37-1\t-\t-\n", ":3: date '37-1'"},
      {"帝国\t1001\t1937-01\t-\t-\n帝国\t1001\t1937-01\t-\t-\n", ":4: weapon 1001 is listed twice"},
      {"帝国\t1001\t1937-01\t1002\t-\n", ":3: evolve successor 1002 is not a dated weapon of type '帝国'"},
      {"帝国\t1001\t1937-01\t-\t1001\n", ":3: improve successor 1001 is the weapon itself"},
      {"帝国\t1001\t1937-01\t-\t1002 1002 1002 1002 1002\n", ":3: column 'improve' names 5 weapons"},
      {"帝国\t1001\t1937-01\tx\t-\n", ":3: evolve id 'x'"},
      {"-\t1001\t1937-01\t-\t-\n", ":3: a listing needs its production type's name"},
      {"あいうえおかきくけこさしすせそたち\t1001\t1937-01\t-\t-\n", ":3: column 'type' has 34 bytes"},
      {"", "no production type"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that an output file found below can come from this case
    // alone.
    TempFolder folder;
    try {
      Compile(folder, c.rows);
      ADD_FAILURE() << c.rows;
    } catch (const datac::SourceError& error) {
      // The error text is UTF-8, while the expected literal is Shift-JIS and must be converted
      // before the search.
      EXPECT_NE(std::string(error.what()).find(Utf8(c.message)), std::string::npos) << error.what();
    }
    EXPECT_FALSE(folder.Exists("producttype.dat"));
  }
}

TEST(ProductTypeCompiler, UnknownColumnsAreRefused) {
  TempFolder folder;
  folder.Write("weapon.tsv", Utf8(kWeapons));
  std::string source = folder.Write("producttype.tsv", "type\tweapon\tdate\tevolve\timprove\tcolour\n");
  EXPECT_THROW(datac::CompileProductTypes(source, folder.Path() + "producttype.dat"), datac::SourceError);
}
