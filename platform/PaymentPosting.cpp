#include "PaymentPosting.h"

namespace platform {

namespace {

PaymentPostingFactory &factory()
{
    static PaymentPostingFactory installed;
    return installed;
}

}  // namespace

std::unique_ptr<PaymentPosting> createPaymentPosting()
{
    // The pocket-money program has no counterpart here: without an installed factory
    // the class is unavailable.
    return factory() ? factory()() : nullptr;
}

void setPaymentPostingFactory(PaymentPostingFactory f)
{
    factory() = std::move(f);
}

}  // namespace platform
