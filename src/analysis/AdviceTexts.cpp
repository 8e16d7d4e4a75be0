// The advice texts of the fourteen nutrients, one per verdict level. The blanks after some
// colons and the missing colon of the vitamin E low text belong to the texts.
#include "Verdict.h"

namespace {

// Rows in the fixed nutrient order; columns low, insufficient, normal, ample.
const char *const kAdvice[kNutrientCount][4] = {
    // protein
    {"摄入低下,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。", "摄入不足,建议增加以下食物:鱿鱼、豆腐丝、腐竹、鱼片干、牛肉干、猪胆肝。", "蛋白质摄入正常。", "蛋白质摄入充裕。"},
    // fat
    {"摄入低下,建议增加以下食物:肥猪肉、奶油、松子、芝麻酱、火腿、葵花子、花生。", "摄入不足,建议增加以下食物: 肥猪肉、奶油、松子、芝麻酱、火腿、葵花子、花生。", "脂肪摄入正常。", "脂肪摄入充裕。"},
    // carbohydrate
    {"摄入低下,建议增加以下食物: 白砂糖、橘子、红塘、鸡汤、米花糖、粉条。", "摄入不足,建议增加以下食物: 白砂糖、橘子、红塘、鸡汤、米花糖、粉条。", "摄入正常。", "摄入充裕。"},
    // energy
    {"摄入低下,建议增加以下食物:   猪排骨肉、花生油、芝麻酱、巧克力、VC饼干、苦杏仁、牛肉干、火腿、麻花。", "摄入不足,建议增加以下食物:  猪排骨肉、花生油、芝麻酱、巧克力、VC饼干、苦杏仁、牛肉干、火腿、麻花。", "摄入正常。", "摄入充裕。"},
    // calcium
    {"摄入低下,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。", "摄入不足,建议增加以下食物:白菜(脱水)、奶酪、芝麻、胡萝卜、豆腐干。", "摄入正常。", "摄入充裕。"},
    // iron
    {"摄入低下,建议增加以下食物:猪胆肝、鱿鱼、鸡、腊羊肉、松子、酱牛肉、芝麻、核桃。", "摄入不足,建议增加以下食物: 猪胆肝、鱿鱼、鸡、腊羊肉、松子、酱牛肉、芝麻、核桃。", "摄入正常。", "摄入充裕。"},
    // zinc
    {"摄入低下,建议增加以下食物:猪胆肝、木耳、紫菜、豆腐皮、扁豆、牛肉干、白菜、虾米。", "摄入不足,建议增加以下食物:  猪胆肝、木耳、紫菜、豆腐皮、扁豆、牛肉干、白菜、虾米。", "摄入正常。", "摄入充裕。"},
    // vitamin A
    {"摄入低下,建议增加以下食物:猪肝、牛肝、鸭蛋黄、奶油、鹌鹑蛋、红皮鸡蛋、鸡翅。", "摄入不足,建议增加以下食物:猪肝、牛肝、鸭蛋黄、奶油、鹌鹑蛋、红皮鸡蛋、鸡翅。", "摄入正常。", "摄入充裕。"},
    // vitamin C
    {"摄入低下,建议增加以下食物:枣(鲜)、白菜、油菜、菜花、菠菜、大蒜、橘子、苦瓜、萝卜、豆角。", "摄入不足,建议增加以下食物:枣(鲜)、白菜、油菜、菜花、菠菜、大蒜、橘子、苦瓜、萝卜、豆角。", "摄入正常。", "摄入充裕。"},
    // thiamin
    {"摄入低下,建议增加以下食物:葵花子、排骨、花生、芝麻、豌豆、面粉、松子、鸡。", "摄入不足,建议增加以下食物:葵花子、排骨、花生、芝麻、豌豆、面粉、松子、鸡。", "摄入正常。", "摄入充裕。"},
    // riboflavin
    {"摄入低下,建议增加以下食物: 猪胆肝、牛肝、杏仁、紫菜、面包(麦维)、胡萝卜、豆腐丝(干)。", "摄入不足,建议增加以下食物:猪胆肝、牛肝、杏仁、紫菜、面包(麦维)、胡萝卜、豆腐丝(干)。", "摄入正常。", "摄入充裕。"},
    // niacin
    {"摄入低下,建议增加以下食物:蘑菇、花生、牛肉干、鸡、油菜、肠、黑米、紫菜。", "摄入不足,建议增加以下食物: 蘑菇、花生、牛肉干、鸡、油菜、肠、黑米、紫菜。", "摄入正常。", "摄入充裕。"},
    // vitamin E
    {"摄入低下,建议增加以下食物豆油、葵花子、松子、豆腐卷、黄豆、杏仁、豆浆、江米条。", "摄入不足,建议增加以下食物:豆油、葵花子、松子、豆腐卷、黄豆、杏仁、豆浆、江米条。", "摄入正常。", "摄入充裕。"},
    // selenium
    {"摄入低下,建议增加海味品。", "摄入不足,建议增加肉类。", "摄入正常。", "摄入充裕。"},
};

}  // namespace

QString AdviceText(int nutrient, VerdictLevel level)
{
    switch (level) {
    case VerdictLevel::None: return {};
    case VerdictLevel::Low: return QString::fromUtf8(kAdvice[nutrient][0]);
    case VerdictLevel::Insufficient: return QString::fromUtf8(kAdvice[nutrient][1]);
    case VerdictLevel::Normal: return QString::fromUtf8(kAdvice[nutrient][2]);
    case VerdictLevel::Ample: return QString::fromUtf8(kAdvice[nutrient][3]);
    }
    return {};
}
