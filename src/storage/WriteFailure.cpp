/*
 * Pairs an error number, or the current errno, with the system's description.
 */
#include "WriteFailure.h"

#include <cerrno>
#include <system_error>

WriteFailure failureOf(int error)
{
    return {error, QString::fromStdString(std::generic_category().message(error))};
}

WriteFailure lastFailure()
{
    return failureOf(errno);
}
