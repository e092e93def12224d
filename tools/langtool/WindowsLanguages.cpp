/*
 * Turns a Windows locale identifier into a readable name by looking it up in a table built into
 * the program, with no call to the system. The table is constant data made at compile time, and a
 * compile-time check proves its order, which the binary search relies on. A lookup finds the first
 * row whose number is not below the wanted one, accepts it only on an exact match, and joins the
 * row's two texts into a new string. Nothing is changed at run time, so lookups may come in any
 * order and from several threads at once.
 */
#include "tools/langtool/WindowsLanguages.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// One row of the table. It stays a plain aggregate of a number and two views so that rows can be
// written in braces and the whole array can be constexpr, which the order check below needs. The
// members stand in the order of the values in each row: swapping Language and Country would still
// compile, as both have the same type, and would turn 0x0407 into "Germany (German)".
struct TWindowsLanguage {
  // The full identifier, compared as one number. Its low ten bits are the primary language and the
  // six above them the sublanguage: 0x0C07 is 3 * 1024 + 7, which is 3079, German as used in
  // Austria. Sorting by the whole number therefore groups rows by sublanguage first, so the German
  // rows 0x0407, 0x0807, 0x0C07, 0x1007 and 0x1407 stand far apart, and a new row belongs where
  // its number falls, not beside its language.
  uint32_t Lcid;
  // Views a string literal, which lives as long as the program, so the row owns nothing. The
  // script is part of this text where the table tells scripts apart, as in "Serbian (Latin)" and
  // "Serbian (Cyrillic)". Text outside ASCII, as in "Norwegian (Bokmål)", has the bytes the
  // compiler gives narrow literals, and the view's length counts those bytes, not letters.
  std::string_view Language;
  // Goes between the outer brackets of the result. It is not always a country: 0x580A has "Latin
  // America", and 0x040A has "Spain, Traditional Sort", which keeps its name apart from that of
  // 0x0C0A, plain "Spain". It must not be left empty, since the brackets are written regardless.
  std::string_view Country;
};

// In the order of their numbers, for the search below. Neutral identifiers
// (a language without a country) are left out: no user's locale is one.
constexpr std::array<TWindowsLanguage, 256> kLanguages{{
    {0x0401, "Arabic", "Saudi Arabia"},  // 1025
    {0x0402, "Bulgarian", "Bulgaria"},  // 1026
    {0x0403, "Catalan", "Spain"},  // 1027
    {0x0404, "Chinese (Traditional)", "Taiwan"},  // 1028
    {0x0405, "Czech", "Czech Republic"},  // 1029
    {0x0406, "Danish", "Denmark"},  // 1030
    {0x0407, "German", "Germany"},  // 1031
    {0x0408, "Greek", "Greece"},  // 1032
    {0x0409, "English", "United States"},  // 1033
    {0x040A, "Spanish", "Spain, Traditional Sort"},  // 1034
    {0x040B, "Finnish", "Finland"},  // 1035
    {0x040C, "French", "France"},  // 1036
    {0x040D, "Hebrew", "Israel"},  // 1037
    {0x040E, "Hungarian", "Hungary"},  // 1038
    {0x040F, "Icelandic", "Iceland"},  // 1039
    {0x0410, "Italian", "Italy"},  // 1040
    {0x0411, "Japanese", "Japan"},  // 1041
    {0x0412, "Korean", "Korea"},  // 1042
    {0x0413, "Dutch", "Netherlands"},  // 1043
    {0x0414, "Norwegian (Bokmål)", "Norway"},  // 1044
    {0x0415, "Polish", "Poland"},  // 1045
    {0x0416, "Portuguese", "Brazil"},  // 1046
    {0x0417, "Romansh", "Switzerland"},  // 1047
    {0x0418, "Romanian", "Romania"},  // 1048
    {0x0419, "Russian", "Russia"},  // 1049
    {0x041A, "Croatian", "Croatia"},  // 1050
    {0x041B, "Slovak", "Slovakia"},  // 1051
    {0x041C, "Albanian", "Albania"},  // 1052
    {0x041D, "Swedish", "Sweden"},  // 1053
    {0x041E, "Thai", "Thailand"},  // 1054
    {0x041F, "Turkish", "Turkey"},  // 1055
    {0x0420, "Urdu", "Pakistan"},  // 1056
    {0x0421, "Indonesian", "Indonesia"},  // 1057
    {0x0422, "Ukrainian", "Ukraine"},  // 1058
    {0x0423, "Belarusian", "Belarus"},  // 1059
    {0x0424, "Slovenian", "Slovenia"},  // 1060
    {0x0425, "Estonian", "Estonia"},  // 1061
    {0x0426, "Latvian", "Latvia"},  // 1062
    {0x0427, "Lithuanian", "Lithuania"},  // 1063
    {0x0428, "Tajik (Cyrillic)", "Tajikistan"},  // 1064
    {0x0429, "Persian", "Iran"},  // 1065
    {0x042A, "Vietnamese", "Vietnam"},  // 1066
    {0x042B, "Armenian", "Armenia"},  // 1067
    {0x042C, "Azerbaijani (Latin)", "Azerbaijan"},  // 1068
    {0x042D, "Basque", "Spain"},  // 1069
    {0x042E, "Upper Sorbian", "Germany"},  // 1070
    {0x042F, "Macedonian", "North Macedonia"},  // 1071
    {0x0430, "Sesotho", "South Africa"},  // 1072
    {0x0431, "Tsonga", "South Africa"},  // 1073
    {0x0432, "Setswana", "South Africa"},  // 1074
    {0x0433, "Venda", "South Africa"},  // 1075
    {0x0434, "isiXhosa", "South Africa"},  // 1076
    {0x0435, "isiZulu", "South Africa"},  // 1077
    {0x0436, "Afrikaans", "South Africa"},  // 1078
    {0x0437, "Georgian", "Georgia"},  // 1079
    {0x0438, "Faroese", "Faroe Islands"},  // 1080
    {0x0439, "Hindi", "India"},  // 1081
    {0x043A, "Maltese", "Malta"},  // 1082
    {0x043B, "Sami (Northern)", "Norway"},  // 1083
    {0x043E, "Malay", "Malaysia"},  // 1086
    {0x043F, "Kazakh", "Kazakhstan"},  // 1087
    {0x0440, "Kyrgyz", "Kyrgyzstan"},  // 1088
    {0x0441, "Kiswahili", "Kenya"},  // 1089
    {0x0442, "Turkmen", "Turkmenistan"},  // 1090
    {0x0443, "Uzbek (Latin)", "Uzbekistan"},  // 1091
    {0x0444, "Tatar", "Russia"},  // 1092
    {0x0445, "Bangla", "India"},  // 1093
    {0x0446, "Punjabi", "India"},  // 1094
    {0x0447, "Gujarati", "India"},  // 1095
    {0x0448, "Odia", "India"},  // 1096
    {0x0449, "Tamil", "India"},  // 1097
    {0x044A, "Telugu", "India"},  // 1098
    {0x044B, "Kannada", "India"},  // 1099
    {0x044C, "Malayalam", "India"},  // 1100
    {0x044D, "Assamese", "India"},  // 1101
    {0x044E, "Marathi", "India"},  // 1102
    {0x044F, "Sanskrit", "India"},  // 1103
    {0x0450, "Mongolian (Cyrillic)", "Mongolia"},  // 1104
    {0x0451, "Tibetan", "China"},  // 1105
    {0x0452, "Welsh", "United Kingdom"},  // 1106
    {0x0453, "Khmer", "Cambodia"},  // 1107
    {0x0454, "Lao", "Laos"},  // 1108
    {0x0455, "Burmese", "Myanmar"},  // 1109
    {0x0456, "Galician", "Spain"},  // 1110
    {0x0457, "Konkani", "India"},  // 1111
    {0x0458, "Manipuri", "India"},  // 1112
    {0x0459, "Sindhi (Devanagari)", "India"},  // 1113
    {0x045A, "Syriac", "Syria"},  // 1114
    {0x045B, "Sinhala", "Sri Lanka"},  // 1115
    {0x045C, "Cherokee", "United States"},  // 1116
    {0x045D, "Inuktitut (Syllabics)", "Canada"},  // 1117
    {0x045E, "Amharic", "Ethiopia"},  // 1118
    {0x045F, "Tamazight (Arabic)", "Morocco"},  // 1119
    {0x0460, "Kashmiri (Perso-Arabic)", "India"},  // 1120
    {0x0461, "Nepali", "Nepal"},  // 1121
    {0x0462, "Frisian", "Netherlands"},  // 1122
    {0x0463, "Pashto", "Afghanistan"},  // 1123
    {0x0464, "Filipino", "Philippines"},  // 1124
    {0x0465, "Divehi", "Maldives"},  // 1125
    {0x0466, "Edo", "Nigeria"},  // 1126
    {0x0467, "Fulah", "Nigeria"},  // 1127
    {0x0468, "Hausa (Latin)", "Nigeria"},  // 1128
    {0x0469, "Ibibio", "Nigeria"},  // 1129
    {0x046A, "Yoruba", "Nigeria"},  // 1130
    {0x046B, "Quechua", "Bolivia"},  // 1131
    {0x046C, "Sesotho sa Leboa", "South Africa"},  // 1132
    {0x046D, "Bashkir", "Russia"},  // 1133
    {0x046E, "Luxembourgish", "Luxembourg"},  // 1134
    {0x046F, "Greenlandic", "Greenland"},  // 1135
    {0x0470, "Igbo", "Nigeria"},  // 1136
    {0x0471, "Kanuri", "Nigeria"},  // 1137
    {0x0472, "Oromo", "Ethiopia"},  // 1138
    {0x0473, "Tigrinya", "Ethiopia"},  // 1139
    {0x0474, "Guarani", "Paraguay"},  // 1140
    {0x0475, "Hawaiian", "United States"},  // 1141
    {0x0477, "Somali", "Somalia"},  // 1143
    {0x0478, "Yi", "China"},  // 1144
    {0x047A, "Mapudungun", "Chile"},  // 1146
    {0x047C, "Mohawk", "Canada"},  // 1148
    {0x047E, "Breton", "France"},  // 1150
    {0x0480, "Uyghur", "China"},  // 1152
    {0x0481, "Maori", "New Zealand"},  // 1153
    {0x0482, "Occitan", "France"},  // 1154
    {0x0483, "Corsican", "France"},  // 1155
    {0x0484, "Alsatian", "France"},  // 1156
    {0x0485, "Sakha", "Russia"},  // 1157
    {0x0486, "K'iche'", "Guatemala"},  // 1158
    {0x0487, "Kinyarwanda", "Rwanda"},  // 1159
    {0x0488, "Wolof", "Senegal"},  // 1160
    {0x048C, "Dari", "Afghanistan"},  // 1164
    {0x0491, "Scottish Gaelic", "United Kingdom"},  // 1169
    {0x0492, "Central Kurdish", "Iraq"},  // 1170
    {0x0801, "Arabic", "Iraq"},  // 2049
    {0x0803, "Valencian", "Spain"},  // 2051
    {0x0804, "Chinese (Simplified)", "China"},  // 2052
    {0x0807, "German", "Switzerland"},  // 2055
    {0x0809, "English", "United Kingdom"},  // 2057
    {0x080A, "Spanish", "Mexico"},  // 2058
    {0x080C, "French", "Belgium"},  // 2060
    {0x0810, "Italian", "Switzerland"},  // 2064
    {0x0813, "Dutch", "Belgium"},  // 2067
    {0x0814, "Norwegian (Nynorsk)", "Norway"},  // 2068
    {0x0816, "Portuguese", "Portugal"},  // 2070
    {0x0818, "Romanian", "Moldova"},  // 2072
    {0x0819, "Russian", "Moldova"},  // 2073
    {0x081A, "Serbian (Latin)", "Serbia and Montenegro (Former)"},  // 2074
    {0x081D, "Swedish", "Finland"},  // 2077
    {0x0820, "Urdu", "India"},  // 2080
    {0x082C, "Azerbaijani (Cyrillic)", "Azerbaijan"},  // 2092
    {0x082E, "Lower Sorbian", "Germany"},  // 2094
    {0x0832, "Setswana", "Botswana"},  // 2098
    {0x083B, "Sami (Northern)", "Sweden"},  // 2107
    {0x083C, "Irish", "Ireland"},  // 2108
    {0x083E, "Malay", "Brunei"},  // 2110
    {0x0843, "Uzbek (Cyrillic)", "Uzbekistan"},  // 2115
    {0x0845, "Bangla", "Bangladesh"},  // 2117
    {0x0846, "Punjabi", "Pakistan"},  // 2118
    {0x0849, "Tamil", "Sri Lanka"},  // 2121
    {0x0850, "Mongolian (Traditional Mongolian)", "China"},  // 2128
    {0x0859, "Sindhi", "Pakistan"},  // 2137
    {0x085D, "Inuktitut (Latin)", "Canada"},  // 2141
    {0x085F, "Tamazight (Latin)", "Algeria"},  // 2143
    {0x0860, "Kashmiri (Devanagari)", "India"},  // 2144
    {0x0861, "Nepali", "India"},  // 2145
    {0x0867, "Fulah (Latin)", "Senegal"},  // 2151
    {0x086B, "Quechua", "Ecuador"},  // 2155
    {0x0873, "Tigrinya", "Eritrea"},  // 2163
    {0x0C01, "Arabic", "Egypt"},  // 3073
    {0x0C04, "Chinese (Traditional)", "Hong Kong SAR"},  // 3076
    {0x0C07, "German", "Austria"},  // 3079
    {0x0C09, "English", "Australia"},  // 3081
    {0x0C0A, "Spanish", "Spain"},  // 3082
    {0x0C0C, "French", "Canada"},  // 3084
    {0x0C1A, "Serbian (Cyrillic)", "Serbia and Montenegro (Former)"},  // 3098
    {0x0C3B, "Sami (Northern)", "Finland"},  // 3131
    {0x0C50, "Mongolian (Traditional Mongolian)", "Mongolia"},  // 3152
    {0x0C51, "Dzongkha", "Bhutan"},  // 3153
    {0x0C6B, "Quechua", "Peru"},  // 3179
    {0x1001, "Arabic", "Libya"},  // 4097
    {0x1004, "Chinese (Simplified)", "Singapore"},  // 4100
    {0x1007, "German", "Luxembourg"},  // 4103
    {0x1009, "English", "Canada"},  // 4105
    {0x100A, "Spanish", "Guatemala"},  // 4106
    {0x100C, "French", "Switzerland"},  // 4108
    {0x101A, "Croatian (Latin)", "Bosnia and Herzegovina"},  // 4122
    {0x103B, "Sami (Lule)", "Norway"},  // 4155
    {0x1401, "Arabic", "Algeria"},  // 5121
    {0x1404, "Chinese (Traditional)", "Macao SAR"},  // 5124
    {0x1407, "German", "Liechtenstein"},  // 5127
    {0x1409, "English", "New Zealand"},  // 5129
    {0x140A, "Spanish", "Costa Rica"},  // 5130
    {0x140C, "French", "Luxembourg"},  // 5132
    {0x141A, "Bosnian (Latin)", "Bosnia and Herzegovina"},  // 5146
    {0x143B, "Sami (Lule)", "Sweden"},  // 5179
    {0x1801, "Arabic", "Morocco"},  // 6145
    {0x1809, "English", "Ireland"},  // 6153
    {0x180A, "Spanish", "Panama"},  // 6154
    {0x180C, "French", "Monaco"},  // 6156
    {0x181A, "Serbian (Latin)", "Bosnia and Herzegovina"},  // 6170
    {0x183B, "Sami (Southern)", "Norway"},  // 6203
    {0x1C01, "Arabic", "Tunisia"},  // 7169
    {0x1C09, "English", "South Africa"},  // 7177
    {0x1C0A, "Spanish", "Dominican Republic"},  // 7178
    {0x1C0C, "French", "Caribbean"},  // 7180
    {0x1C1A, "Serbian (Cyrillic)", "Bosnia and Herzegovina"},  // 7194
    {0x1C3B, "Sami (Southern)", "Sweden"},  // 7227
    {0x2001, "Arabic", "Oman"},  // 8193
    {0x2009, "English", "Jamaica"},  // 8201
    {0x200A, "Spanish", "Venezuela"},  // 8202
    {0x200C, "French", "Réunion"},  // 8204
    {0x201A, "Bosnian (Cyrillic)", "Bosnia and Herzegovina"},  // 8218
    {0x203B, "Sami (Skolt)", "Finland"},  // 8251
    {0x2401, "Arabic", "Yemen"},  // 9217
    {0x2409, "English", "Caribbean"},  // 9225
    {0x240A, "Spanish", "Colombia"},  // 9226
    {0x240C, "French", "Congo (DRC)"},  // 9228
    {0x241A, "Serbian (Latin)", "Serbia"},  // 9242
    {0x243B, "Sami (Inari)", "Finland"},  // 9275
    {0x2801, "Arabic", "Syria"},  // 10241
    {0x2809, "English", "Belize"},  // 10249
    {0x280A, "Spanish", "Peru"},  // 10250
    {0x280C, "French", "Senegal"},  // 10252
    {0x281A, "Serbian (Cyrillic)", "Serbia"},  // 10266
    {0x2C01, "Arabic", "Jordan"},  // 11265
    {0x2C09, "English", "Trinidad and Tobago"},  // 11273
    {0x2C0A, "Spanish", "Argentina"},  // 11274
    {0x2C0C, "French", "Cameroon"},  // 11276
    {0x2C1A, "Serbian (Latin)", "Montenegro"},  // 11290
    {0x3001, "Arabic", "Lebanon"},  // 12289
    {0x3009, "English", "Zimbabwe"},  // 12297
    {0x300A, "Spanish", "Ecuador"},  // 12298
    {0x300C, "French", "Côte d'Ivoire"},  // 12300
    {0x301A, "Serbian (Cyrillic)", "Montenegro"},  // 12314
    {0x3401, "Arabic", "Kuwait"},  // 13313
    {0x3409, "English", "Philippines"},  // 13321
    {0x340A, "Spanish", "Chile"},  // 13322
    {0x340C, "French", "Mali"},  // 13324
    {0x3801, "Arabic", "United Arab Emirates"},  // 14337
    {0x380A, "Spanish", "Uruguay"},  // 14346
    {0x380C, "French", "Morocco"},  // 14348
    {0x3C01, "Arabic", "Bahrain"},  // 15361
    {0x3C09, "English", "Hong Kong SAR"},  // 15369
    {0x3C0A, "Spanish", "Paraguay"},  // 15370
    {0x3C0C, "French", "Haiti"},  // 15372
    {0x4001, "Arabic", "Qatar"},  // 16385
    {0x4009, "English", "India"},  // 16393
    {0x400A, "Spanish", "Bolivia"},  // 16394
    {0x4409, "English", "Malaysia"},  // 17417
    {0x440A, "Spanish", "El Salvador"},  // 17418
    {0x4809, "English", "Singapore"},  // 18441
    {0x480A, "Spanish", "Honduras"},  // 18442
    {0x4C0A, "Spanish", "Nicaragua"},  // 19466
    {0x500A, "Spanish", "Puerto Rico"},  // 20490
    {0x540A, "Spanish", "United States"},  // 21514
    {0x580A, "Spanish", "Latin America"},  // 22538
    {0x5C0A, "Spanish", "Cuba"},  // 23562
}};
// Stops the build when a row is out of order, as the binary search could then miss rows that are
// there. It guards the array's size too: with fewer rows than the declared 256 the rest would be
// zero-filled, and a Lcid of 0 after 0x5C0A breaks the order, while more rows than declared do not
// compile. So adding or removing a row means changing the count with it. Equal neighbours pass,
// because neither is less than the other, so keeping each number to one row is up to whoever edits
// the table.
static_assert(std::is_sorted(kLanguages.begin(), kLanguages.end(),
                             [](const auto& a, const auto& b) { return a.Lcid < b.Lcid; }));
}  // namespace

// Gives the caller a string of its own. An empty one cannot be mistaken for a name, since the
// brackets alone make a found name non-empty. The number has to come without sort bits:
// 0x00010407, German with another sort order, is 66567, above the last row, and gets the empty
// result rather than the name of 0x0407. A neutral number such as 0x0009 gets it too.
std::string WindowsLanguageName(uint32_t lcid) {
  // Halves the range about eight times for 256 rows and stops at the first Lcid not less than
  // lcid. The comparison takes the row first and the wanted number second, as lower_bound
  // requires, so no dummy row has to be built for the search. For 0x0804 it stops on that very
  // row; for 0x043C, which has none, on the next higher one, 0x043E.
  const auto found = std::lower_bound(kLanguages.begin(), kLanguages.end(), lcid,
                                      [](const TWindowsLanguage& l, uint32_t wanted) { return l.Lcid < wanted; });
  // Both kinds of miss end here. Above the last row, 0x5C0A, the search gives end(), which has to
  // be tested first because it must not be dereferenced. Otherwise it gives a real row that may
  // belong to another number: 0 lands on 0x0401 and 0x043C on 0x043E, and without the second test
  // they would be named "Arabic (Saudi Arabia)" and "Malay (Malaysia)".
  if (found == kLanguages.end() || found->Lcid != lcid) return {};
  // The views are copied into strings first, as a string_view and a literal cannot be joined with
  // +. Brackets inside the texts are kept, so 0x0804 gives "Chinese (Simplified) (China)" and
  // 0x240C gives "French (Congo (DRC))". The result is for reading: neither its first nor its last
  // opening bracket reliably parts language from country.
  return std::string(found->Language) + " (" + std::string(found->Country) + ")";
}
