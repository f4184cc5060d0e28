#pragma once
// A change or deletion written back by a query's update object that found
// no row to touch: the row was deleted, or changed since it was read (when
// the statement compares the values as read), by someone else.

#include "platform/db/errors.h"

namespace platform::db {

class RowNotFoundError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace platform::db
