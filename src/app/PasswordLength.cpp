#include "PasswordLength.h"

#include "data/Guard.h"
#include "data/Messages.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void LimitPasswordLength(QLineEdit *edit, int limit)
{
    // A length limit of the field itself would keep the first characters of a longer
    // paste; the validator refuses the whole edit instead.
    edit->setMaxLength(32767);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\n\\r]{0,%1}").arg(limit)), edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, guarded([limit] {
                         ShowWarning(QStringLiteral("密码不能超过%1个字符，输入未被接受").arg(limit));
                     }));
}
