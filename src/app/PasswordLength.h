#pragma once
// Password fields keep to their length. A typed character beyond it is ignored as in any
// field of that length; a paste that would make the password longer is refused as a
// whole with a message, never cut to the first characters.
class QLineEdit;

// The longest password the operator maintenance window stores.
inline constexpr int kStoredPasswordLimit = 20;

void LimitPasswordLength(QLineEdit *edit, int limit);
