#include "mail/mime/content_types.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

struct ContentType {
    std::string_view name;
    std::string_view keys;
};

constexpr ContentType contentTypes[] = {
    {"application/envoy", "EVY"},
    {"application/fractals", "FIF"},
    {"application/futuresplash", "SPL"},
    {"application/hta", "HTA"},
    {"application/internet-property -stream", "ACX"},
    {"application/mac-binhex40", "HQX"},
    {"application/msword", "DOC DOT"},
    {"application/octet-stream", "BIN DAT DMS EXE LHA LZH"},
    {"application/oda", "ODA"},
    {"application/olescript", "AXS"},
    {"application/pdf", "PDF"},
    {"application/pics-rules", "PRF"},
    {"application/pkcs10", "P10"},
    {"application/pkix-crl", "CRL"},
    {"application/postscript", "AI EPS PS"},
    {"application/rtf", "RTF"},
    {"application/vnd.ms-excel", "XLA XLC XLM XLS XLT XLW"},
    {"application/vnd.ms-pkicertstore", "SST"},
    {"application/vnd.ms-pkiseccat", "CAT"},
    {"application/vnd.ms-pkistl", "STL"},
    {"application/vnd.ms-powerpoint", "POT PPS PPT"},
    {"application/vnd.ms-project", "MPP"},
    {"application/vnd.ms-works", "WCM WDB WKS WPS"},
    {"application/vnd.oasis.opendocument.text", "ODT"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "DOCX"},
    {"application/vnd.rn-realmedia", "RM"},
    {"application/winhlp", "HLP"},
    {"application/x-cdf", "CDF"},
    {"application/x-compressed", "TGZ Z"},
    {"application/x-cpio", "CPIO"},
    {"application/x-csh", "CSH"},
    {"application/x-director", "DCR DIR DXR"},
    {"application/x-dvi", "DVI"},
    {"application/x-gtar", "GTAR"},
    {"application/x-gzip", "GZ"},
    {"application/x-hdf", "HDF"},
    {"application/x-internet-signup", "INS ISP"},
    {"application/x-iphone", "III"},
    {"application/x-javascript", "JS"},
    {"application/x-msaccess", "MDB"},
    {"application/x-mscardfile", "CRD"},
    {"application/x-msclip", "CLP"},
    {"application/x-msdownload", "DLL"},
    {"application/x-msmediaview", "M13 M14 MVB"},
    {"application/x-msmetafile", "WMF"},
    {"application/x-msmoney", "MNY"},
    {"application/x-mspublisher", "PUB"},
    {"application/x-msschedule", "SCD"},
    {"application/x-msterminal", "TRM"},
    {"application/x-mswrite", "WRI"},
    {"application/x-netcdf", "NC"},
    {"application/x-perfmon", "PMA PMC PML PMR PMW"},
    {"application/x-pkcs12", "P12 PFX"},
    {"application/x-pkcs7-certificates", "P7B SPC"},
    {"application/x-pkcs7-certreqresp", "P7R"},
    {"application/x-pkcs7-mime", "P7C P7M"},
    {"application/x-pkcs7-signature", "P7S"},
    {"application/x-sh", "SH"},
    {"application/x-shar", "SHAR"},
    {"application/x-stuffit", "SIT"},
    {"application/x-tar", "TAR"},
    {"application/x-tcl", "TCL"},
    {"application/x-tex", "TEX"},
    {"application/x-texinfo", "TEXI"},
    {"application/x-troff", "ROFF T TR"},
    {"application/x-troff-man", "MAN"},
    {"application/x-troff-me", "ME"},
    {"application/x-troff-ms", "MS"},
    {"application/x-wais-source", "SRC"},
    {"application/x-x509-ca-cert", "CER CRT DER"},
    {"application/x-zip-compressed", "ZIP"},
    {"application/ynd.ms-pkipko", "PKO"},
    {"audio/basic", "AU SND"},
    {"audio/mid", "MID RMI"},
    {"audio/mpeg", "MP3"},
    {"audio/x-aiff", "AIF AIFC AIFF"},
    {"audio/x-mpegurl", "M3U"},
    {"audio/x-ms-wma", "WMA"},
    {"audio/x-pn-realaudio", "RA RAM"},
    {"audio/x-wav", "WAV"},
    {"image/bmp", "BMP"},
    {"image/cis-cod", "COD"},
    {"image/gif", "GIF"},
    {"image/ief", "IEF"},
    {"image/jpeg", "JPE JPEG JPG"},
    {"image/pipeg", "JFIF"},
    {"image/tiff", "TIF TIFF"},
    {"image/x-cmu-raster", "RAS"},
    {"image/x-cmx", "CMX"},
    {"image/x-icon", "ICO"},
    {"image/x-portable-anymap", "PNM"},
    {"image/x-portable-bitmap", "PBM"},
    {"image/x-portable-graymap", "PGM"},
    {"image/x-portable-pixmap", "PPM"},
    {"image/x-rgb", "RGB"},
    {"image/x-xbitmap", "XBM"},
    {"image/x-xpixmap", "XPM"},
    {"image/x-xwindowdump", "XWD"},
    {"message/rfc822", "MHT NWS"},
    {"text/css", "CSS"},
    {"text/h323", "323"},
    {"text/html", "HTM HTML STM"},
    {"text/iuls", "ULS"},
    {"text/plain", "$ BAS C CMD DPR H PAS QEL TXT"},
    {"text/richtext", "RTX"},
    {"text/scriptlet", "SCT"},
    {"text/tab-separated-values", "TSV"},
    {"text/webviewhtml", "HTT"},
    {"text/x-component", "HTC"},
    {"text/x-setext", "ETX"},
    {"text/x-vcard", "VCF"},
    {"video/mpeg", "MP2 MPA MPE MPEG MPG MPV2"},
    {"video/quicktime", "MOV QT"},
    {"video/x-la-asf", "LSF LSX"},
    {"video/x-ms-asf", "ASF ASR ASX"},
    {"video/x-ms-wmv", "WMV"},
    {"video/x-msvideo", "AVI"},
    {"x-world/x-vrml", "FLR VRML WRL WRZ XAF XOF"},
};

constexpr std::size_t longestExtension = 8;
constexpr std::size_t longestKey = 4;

} // namespace

std::string_view getMimeTypeForFileName(std::string_view fileName) {
    // Mail programs decode this type as Outlook's own attachment, and show nothing of any other file that has it.
    if (text::equalsIgnoringCase(fileName, "winmail.dat"))
        return "application/ms-tnef";
    const auto dot = fileName.rfind('.');
    auto extension = dot == std::string_view::npos ? "" : fileName.substr(dot + 1);
    if (extension.size() > longestExtension)
        extension.remove_prefix(extension.size() - longestExtension);
    return getMimeTypeForKey(text::upperCaseAscii(extension.substr(0, longestKey)));
}

std::string_view getMimeTypeForKey(std::string_view key) {
    if (key.empty())
        return "text/plain";
    const auto* found = std::ranges::find_if(contentTypes, [&](const ContentType& type) {
        return std::ranges::count(text::split(type.keys, ' '), key) > 0;
    });
    return found == std::end(contentTypes) ? unknownMimeType : found->name;
}

} // namespace quelmar::mail
