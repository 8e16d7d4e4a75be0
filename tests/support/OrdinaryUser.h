#pragma once
// File modes bind root only through a read-only mount. When the tests run as root, the
// body of an OrdinaryUser scope runs with the effective identity of "nobody", so that a
// read-only file or folder is read-only for the code under test as for a real user.
#include <QFile>
#include <QString>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        const passwd *nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        if (::seteuid(uid) != 0)
            throw std::runtime_error("cannot take the identity of nobody");
        switched_ = true;
    }
    ~OrdinaryUser()
    {
        if (switched_ && ::seteuid(0) != 0)
            std::abort();
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool switched_ = false;
};

// chmod that the tests check.
inline bool SetMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
