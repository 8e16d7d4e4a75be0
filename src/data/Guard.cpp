#include "Guard.h"

#include "DatabaseFile.h"
#include "Messages.h"

#include <QtGlobal>

#include <QString>
#include <exception>

void RunGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const StopOperation &) {
        // The box has been shown already; the operation simply ends.
    } catch (const DbError &e) {
        // The engine's English text goes to the log; the user reads what it means.
        qWarning("database error %d: %s", e.code(), e.what());
        ShowError(DatabaseErrorText(e));
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("未知错误"));
    }
}
