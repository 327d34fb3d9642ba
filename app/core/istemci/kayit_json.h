#pragma once
// Kayit with Boost.JSON's value type complete: for the files that build or read JSON values
// directly (the service client's answers, the tree's and the guest family's records, tests
// that build answers). Everything else reads and writes records through kayit.h alone.

#include <boost/json/value.hpp>

#include "core/istemci/kayit.h"
