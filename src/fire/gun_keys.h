#pragma once
// The seven gun keys of the fire page: which records each shows as rows, which the function code
// of a button carrying it covers, and its name.

#include <string>
#include <string_view>

namespace zelt {

inline constexpr int kGunKeyCount = 7;
inline constexpr int kMaxGunRows = 3;
inline constexpr std::string_view kGunKeyCodeType = "0C";

// How many records gun keys 6 and 7 cover (the Gun6_Num and Gun7_Num settings).
struct GunKeySpans {
  int gun6 = 2;  // 1..2
  int gun7 = 3;  // 1..3
};

// Rows (records) the fire page shows for gun key 1..7: one for keys 1 to 5, two for key 6
// (records 6, 7), three for key 7 (records 8, 9, 10).
int GunKeyRowCount(int gun);
// The 1-based record of row 1..GunKeyRowCount(gun).
int GunKeyRecord(int gun, int row);

// The gun key's code "0C" + first record + last record as hex digits: "0C0101" ... "0C0505";
// key 6 "0C0606" or "0C0607", key 7 "0C0808", "0C0809" or "0C080A" by the spans (held to their
// ranges).
std::string GunKeyCode(int gun, GunKeySpans spans);
// The code of a library entry: records `first` to `last` (1..10).
std::string GunRangeCode(int first, int last);

// The string id of the gun key's name: "Str600" ("AKM") ... "Str606" ("7.62mm Fire").
std::string GunKeyNameId(int gun);

}  // namespace zelt
