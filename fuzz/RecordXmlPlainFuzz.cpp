// Reads arbitrary bytes with the plain reader and through pugixml. Where the plain reader reads a
// document, pugixml's reading must read it too, to the same record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "services/storage/RecordXml.h"
#include "tests/services/storage/EveryKindRecord.h"
#include "tests/services/storage/RecordXmlTestSupport.h"

using TesmaroSystem::WriteRecordXml;
using TesmaroSystem::XmlPlainRecordReader;
using TesmaroSystem::XmlRecordError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    EveryKind::Record plain;
    if (!XmlPlainRecordReader::Read(bytes, plain))
        return 0;
    EveryKind::Record reference;
    try {
        reference = XmlTestSupport::ReadThroughPugixml<EveryKind::Record>(bytes);
    } catch (const XmlRecordError&) {
        std::abort();
    }
    // Compared in written form, as NaN never equals itself.
    if (WriteRecordXml(plain) != WriteRecordXml(reference))
        std::abort();
    return 0;
}
