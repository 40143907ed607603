#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// The pocket-money program's posting of a payment: the record windows set the members
// in this order, then call Post. The pocket-money program is not part of this system:
// where no posting class is installed there is none to create, and nothing is posted.
class PaymentPosting {
public:
    virtual ~PaymentPosting() = default;

    virtual void setTransactionKey(const QString &key) = 0;
    virtual void setAccountName(const QString &account) = 0;
    virtual void setUserName(const QString &user) = 0;
    virtual void setCategory(const QString &category) = 0;
    virtual void setDescription(const QString &description) = 0;
    virtual void setDataFolder(const QString &folder) = 0;
    virtual void setTransactionDate(const QDate &date) = 0;
    virtual void setAmount(const QString &amount) = 0;
    virtual void Post() = 0;
};

using PaymentPostingFactory = std::function<std::unique_ptr<PaymentPosting>()>;

// A new posting object, or null when the pocket-money program's class is not
// available (as on this system unless a test installs a factory).
std::unique_ptr<PaymentPosting> createPaymentPosting();

// Installs the factory that createPaymentPosting uses; an empty factory restores the
// system's (none).
void setPaymentPostingFactory(PaymentPostingFactory factory);

}  // namespace platform
