/*
 * Names the XML vocabularies by URI, the part of a qualified name that stays the same whichever
 * prefix a file declares. The ODS readers compare these with the uri of elements and attributes
 * character for character, so one changed letter would leave the matching elements unrecognised.
 */
#pragma once

#include <string_view>

namespace vemra::formats::odf {

// The namespace names of the OpenDocument vocabularies the import reads.
inline constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
// The URI ends in datastyle, not number; date-style, time-style and their parts such as hours are
// matched under it.
inline constexpr std::string_view kNumber = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
inline constexpr std::string_view kFo =
    "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view kMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
inline constexpr std::string_view kConfig = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
inline constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
// The spreadsheet extension namespace (conditional formats, sparklines).
inline constexpr std::string_view kCalcExt =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

}  // namespace vemra::formats::odf
