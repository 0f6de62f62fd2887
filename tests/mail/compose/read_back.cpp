/*
 * Passes a prepared letter to Python's email package in a child process and turns the printed
 * findings into a ReadBack. The script both checks the letter's form and reports its contents, one
 * line for each finding: a key, a blank and the value in base64. A broken rule ends the script
 * with an error, which becomes a failure of the running test.
 */
#include "tests/mail/compose/read_back.h"

#include "mail/mime/base64.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gtest/gtest.h>

#include <map>

namespace quelmar::test {
namespace {

// Base64 keeps a value with line feeds or arbitrary bytes on one output line. The script cuts off
// the closing dot but leaves the line end before it, so the text of a letter with a single part
// ends in a line feed. A letter without a subject fails, since there is no value to encode.
constexpr auto script = R"py(
import base64, email, email.policy, re, sys

def tell(what, value):
    print(what, base64.b64encode(value if isinstance(value, bytes) else value.encode(errors="replace")).decode())

envelope, _, data = open(sys.argv[1], "rb").read().partition(b"\r\nDATA\r\n")
assert data.endswith(b"\r\n.\r\n") and max(map(len, data.split(b"\r\n"))) <= 998
for address in re.findall(rb"RCPT TO:<(.*)>", envelope):
    tell("envelope", address)

letter = email.message_from_bytes(data[:-3], policy=email.policy.default)
assert not any(part.defects for part in letter.walk()) and "bcc" not in letter

# Every header line within 78, or 76 where it holds encoded words, where a fold could keep it so: at a blank outside
# quotes, after the field's name.
headers = [data.split(b"\r\n\r\n", 1)[0]]
for part in letter.walk():
    if part.get_boundary():
        headers += [piece.split(b"\r\n\r\n", 1)[0] for piece in data.split(b"\r\n--" + part.get_boundary().encode() + b"\r\n")[1:]]
for line in b"\r\n".join(headers).split(b"\r\n"):
    foldable = re.sub(rb'"(?:[^"\\]|\\.)*"', b'""', re.sub(rb"^[^ \t:]+:", b"", line).strip())
    longest = 76 if b"=?" in line else 78
    assert len(line) <= longest or not re.search(rb"[ \t]", foldable), f"a header line of {len(line)}: {line}"
for part in letter.walk():
    for name, value in part.items():
        assert not value.defects, f"{name}: {value.defects}"
    if not part.is_multipart() and part.get("content-transfer-encoding", "").strip().lower() == "quoted-printable":
        longest = max(map(len, re.split(r"\r?\n", part.get_payload())))
        assert longest <= 76, f"a quoted-printable line of {longest}"
tell("message-id", letter["message-id"] or "")
for field in "from", "to", "cc", "reply-to":
    for entry in letter[field].addresses if field in letter else []:
        tell(field, f"{entry.display_name} <{entry.addr_spec}>".strip())
tell("subject", letter["subject"])

# As a reader that follows RFC 2047, 6.2 has them: unfolded, the blanks between two encoded words dropped.
word = rb"=\?([^?]+)\?([bBqQ])\?([^?]*)\?="
def decoded(match):
    charset, encoding, text = match.groups()
    if encoding in b"bB":
        data = base64.b64decode(text)
    else:
        data = re.sub(rb"=([0-9A-Fa-f]{2})", lambda m: bytes([int(m[1], 16)]), text.replace(b"_", b" "))
    return data.decode(charset.decode()).encode()
for field in b"from", b"to", b"cc", b"reply-to":
    for raw in re.findall(rb"(?im)^" + field + rb":([^\r\n]*(?:\r\n[ \t][^\r\n]*)*)", headers[0]):
        unfolded = re.sub(rb"\r\n(?=[ \t])", b"", raw).strip()
        tell("words", field + b": " + re.sub(word, decoded, re.sub(rb"(?<=\?=)[ \t]+(?==\?)", b"", unfolded)))
first, *others = letter.get_payload() if letter.is_multipart() else [letter]
tell("text", first.get_content().replace("\r\n", "\n"))
for part in others:
    tell("name", f"{part.get_content_type()} {part.get_filename('')}".strip())
    tell("bytes", part.get_payload(0).as_bytes() if part.is_multipart() else part.get_payload(decode=True))
)py";

} // namespace

ReadBack readBack(std::string_view preparedLetter) {
    const PrivateHome home;
    home.write("c:/letter", preparedLetter);
    // Python needs the real paths, not those on the simulated drive. The empty environment keeps
    // the caller's Python variables from changing how the script runs.
    ChildProcess python({"/usr/bin/python3", "-c", script, home.files().nativePath("c:/letter")},
                        {.environment = {}, .output = home.files().nativePath("c:/told")});
    const int exitCode = python.wait();
    const auto output = home.read("c:/told");
    // ADD_FAILURE does not stop the calling test, which goes on with an empty ReadBack and may
    // report further mismatches.
    if (exitCode != 0) {
        ADD_FAILURE() << output;
        return {};
    }
    // The keys are views, so output has to outlive this map.
    std::map<std::string_view, ReadBack::Texts> told;
    // The line "to PGJpYUB4Pg==" gives the key to and the value <bia@x>. The part handed to
    // decodeBase64 still begins with the blank.
    for (const auto line : text::splitLines(output))
        told[line.substr(0, line.find(' '))].push_back(mail::decodeBase64(line.substr(line.find(' '))));
    // The values stand in the order of ReadBack's members. A key that was not printed gives an
    // empty list, but the three taken with [0] must be there, and the script prints them even when
    // they are empty.
    return {told["envelope"],   told["from"],          told["to"],      told["cc"],   told["reply-to"], told["words"],
            told["subject"][0], told["message-id"][0], told["text"][0], told["name"], told["bytes"]};
}

} // namespace quelmar::test
