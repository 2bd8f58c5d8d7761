/*
 * Keeps one hook for the whole process in a function-local static and calls it only when set.
 */
#include "salesteps.h"

namespace kavorlent {

namespace {
SaleStepHook &hook()
{
    static SaleStepHook saleStepHook;
    return saleStepHook;
}
} // namespace

void setSaleStepHook(SaleStepHook saleStepHook)
{
    hook() = std::move(saleStepHook);
}

void passSaleStep(SaleStep step)
{
    if (hook())
        hook()(step);
}

} // namespace kavorlent
