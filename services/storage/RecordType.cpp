/*
 * Handles records whose type is known only at run time, by calling through a table of functions
 * made for that type. Without a table, the names come back empty, while making, writing and
 * reading throw.
 */
#include "services/storage/RecordType.h"

#include <fmt/format.h>

#include <stdexcept>

namespace TesmaroSystem {

std::string_view RecordType::Name() const {
    return ops_ ? ops_->name : std::string_view();
}

std::string_view RecordType::FullName() const {
    return ops_ ? ops_->fullName : std::string_view();
}

void RecordType::Require() const {
    if (!ops_)
        throw std::invalid_argument("No record type given");
}

Record RecordType::Make() const {
    Require();
    return Record(*this, ops_->make());
}

std::vector<std::uint8_t> RecordType::Write(const Record& record) const {
    Require();
    if (!record.HasValue())
        throw std::invalid_argument(fmt::format("No {} record to write", ops_->name));
    // The write function casts the untyped pointer without checking it, so a record of another
    // type has to be stopped here.
    if (record.Type() != *this)
        throw std::invalid_argument(
            fmt::format("A {} record cannot be written as {}", record.Type().Name(), ops_->name));
    return ops_->write(record.Get());
}

Record RecordType::Read(std::span<const std::uint8_t> bytes) const {
    Require();
    return Record(*this, ops_->read(bytes));
}

}  // namespace TesmaroSystem
