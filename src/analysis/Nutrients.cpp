/*
 * Holds the one table of the fourteen nutrients. It is built on the first call as a function-local
 * static and handed out by reference, so NutrientAt and every other caller index the same entries
 * in the order of NutrientIndex.
 */
#include "Nutrients.h"

// Rows must follow NutrientIndex. Only the first four rows have different boys' and girls'
// columns, so bySex is true just for protein, fat, carbohydrate and energy. Fat is the only row
// with hasBar false. Protein (70/80) and energy (80/90) are the only rows whose limits differ from
// 60/80.
const std::array<Nutrient, kNutrientCount> &Nutrients()
{
    // clang-format off
    static const std::array<Nutrient, kNutrientCount> table{{
        {"protein",    "dbzn",   "dbzv",   "蛋白质",      "蛋白质",     "A", "g",    true,  70, 80},
        {"fat",        "zfn",    "zfv",    "脂肪",        "脂肪",       "B", "g",    false, 60, 80},
        {"carbohydra", "tshhwn", "tshhwv", "碳水化合物",  "碳水化合物", "c", "g",    true,  60, 80},
        {"energy",     "nlkn",   "nlkv",   "能量",        "能量",       "D", "kcal", true,  80, 90},
        {"ca",         "ca",     "ca",     "钙",          "钙",         "E", "mg",   true,  60, 80},
        {"fe",         "fe",     "fe",     "铁",          "铁",         "F", "mg",   true,  60, 80},
        {"zn",         "zn",     "zn",     "锌",          "锌",         "G", "mg",   true,  60, 80},
        {"vita",       "va",     "va",     "维生素A",     " va",        "H", "μgRE", true,  60, 80},
        {"VitC",       "vc",     "vc",     "维生素C",     "vc",         "I", "mg",   true,  60, 80},
        {"Thiamin",    "vb1",    "vb1",    "硫胺素(VB1)", "vb1",        "J", "mg",   true,  60, 80},
        {"Riboflavin", "vb2",    "vb2",    "核黄素(VB2)", " vb2",       "K", "mg",   true,  60, 80},
        {"Niacin",     "vpp",    "vpp",    "尼克酸(VPP)", " vpp",       "L", "mg",   true,  60, 80},
        {"vite",       "ve",     "ve",     "维生素E",     " ve",        "M", "mg",   true,  60, 80},
        {"se",         "se",     "se",     "硒",          " se",        "N", "μg",   true,  60, 80},
    }};
    // clang-format on
    return table;
}
