#pragma once
// Deleting foods through the shared delete flow: the statement, its failure message, and
// the further question about foods that menus, templates or consumption records still name.
#include "output/RowDeletion.h"

inline const char *kDeleteFoodQuestionText = "您确认要删除编号为'%s'的食物信息吗";
inline const char *kDeleteFoodFailedText = "删除食物信息时数据库出错！";
inline const char *kUsedFoodText =
    "编号为'%s'的食物已被%d条食谱或用餐记录使用，删除后这些记录将无法计算营养素，确定删除吗？";
inline const char *kUsedFoodsText =
    "所选食物已被%d条食谱或用餐记录使用，删除后这些记录将无法计算营养素，确定删除吗？";

// Deletes by foodid; asks about foods still in use (FoodUsageCount) before deleting them.
RowDeletion FoodRowDeletion();
