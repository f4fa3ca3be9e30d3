// Reads arbitrary bytes as a record document. A document that reads must write, read back to
// the same record and write the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "services/storage/RecordXml.h"
#include "tests/services/storage/EveryKindRecord.h"

using TesmaroSystem::ReadRecordXml;
using TesmaroSystem::WriteRecordXml;
using TesmaroSystem::XmlRecordError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EveryKind::Record record;
    try {
        record = ReadRecordXml<EveryKind::Record>(std::span<const std::uint8_t>(data, size));
    } catch (const XmlRecordError&) {
        return 0;
    }
    std::vector<std::uint8_t> written;
    try {
        written = WriteRecordXml(record);
    } catch (const XmlRecordError&) {
        // Only text that XML 1.0 cannot carry is refused, and a read refuses it too.
        std::abort();
    }
    EveryKind::Record back = ReadRecordXml<EveryKind::Record>(written);
    // Compared in written form, as NaN never equals itself.
    if (WriteRecordXml(back) != written)
        std::abort();
    return 0;
}
