/*
 * Three small integer helpers, exercised together by the main of limit_test.cpp.
 */
#pragma once

bool BelowLimit(int value, int limit);
void Raise(int& value);
int StepsTo(int limit);
