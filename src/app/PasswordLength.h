#pragma once
// Password fields keep to their length by refusing, never by cutting: a paste (or a key)
// that would make the password longer than the field allows leaves the field as it was
// and says why.
class QLineEdit;

// The longest password the operator maintenance window stores.
inline constexpr int kStoredPasswordLimit = 20;

void LimitPasswordLength(QLineEdit *edit, int limit);
