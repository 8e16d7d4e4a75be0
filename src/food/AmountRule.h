#pragma once
// The amount rule: a food value is given per 100 g of edible portion, so `grams` as
// bought supply value × foodish / 100 × grams / 100. Every total of a nutrient over
// planned or eaten foods goes through this one function.

// valuePer100g: the food's value (FoodNutrition); edibleShare: foodish in per cent;
// grams: the amount as bought.
double SuppliedAmount(double valuePer100g, double edibleShare, double grams);
