#!/usr/bin/env python3
"""Writes letters made with Python's email package, each beside what that package reads in it.

    python_letters.py FOLDER [COUNT]

For every letter N.eml there is N.leaves, one line for each field and for each leaf part in file order:

    from HEX / to HEX / subject HEX        the decoded field, in UTF-8
    leaf TYPE HEX HEX                      content type, file name in UTF-8, decoded bytes

A HEX of "-" is empty. The letters are shaped after what common mail programs send: their boundaries, their ways of
naming a file, alternatives inside related parts inside mixed ones, forwarded messages, and headers in raw UTF-8.
"""

import base64
import email
import email.header
import email.policy
import random
import re
import sys
from email.message import EmailMessage
from pathlib import Path

WORDS = ("ação", "coração", "você", "pão", "avó", "café", "útil", "dúvida", "mãe", "José", "São", "Paulo", "reunião",
         "relatório", "amanhã", "às", "três", "horas", "obrigado", "abraço", "está", "pré-venda", "“aspas”",
         "travessão —", "reticências…", "€", "preço", "=", "_", "a=b", "?", "=?", "50%", "tab\tulação", "ola")
NAMES = ("João da Silva", "Zé", "Ana", "Conceição Araújo", "Silva, João", "Müller", "O'Brien", "Érica “Kika” Lima")
FILE_NAMES = ("relatório.pdf", "foto.jpg", "a; \"b\".pdf", "planilha de orçamento 2024 (versão final revisada pela "
              "diretoria).xlsx", "ação.docx", "notas.txt", "x.bin", "imagem com espaços.png", "São_Paulo.zip",
              "dados=1.csv")
TYPES = (("application", "pdf"), ("image", "jpeg"), ("image", "png"), ("application", "octet-stream"),
         ("application", "zip"), ("text", "csv"))

# Letters in the shapes that common mail programs send, as they arrive. Lines end in "\n" here, and in "\r\n" in
# the files.
PROGRAM_LETTERS = {
    "outlook": """\
From: =?iso-8859-1?Q?Jos=E9_Ara=FAjo?= <jose@exemplo.br>
To: "Silva, Ana" <ana@exemplo.br>
Subject: =?iso-8859-1?Q?Relat=F3rio_do_m=EAs_=96_vers=E3o_final?=
Content-Type: multipart/mixed;
\tboundary="_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_"
MIME-Version: 1.0

--_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_
Content-Type: multipart/alternative;
\tboundary="_000_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_"

--_000_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_
Content-Type: text/plain; charset="iso-8859-1"
Content-Transfer-Encoding: quoted-printable

Segue o relat=F3rio =96 at=E9 amanh=E3.
--_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_ (citado, n=E3o =E9 delimitador)

--_000_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_
Content-Type: text/html; charset="iso-8859-1"
Content-Transfer-Encoding: quoted-printable

<html><body><p>Segue o relat=F3rio</p></body></html>

--_000_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_--

--_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_
Content-Type: application/pdf; name="=?iso-8859-1?Q?Relat=F3rio_Anual.pdf?="
Content-Description: =?iso-8859-1?Q?Relat=F3rio_Anual.pdf?=
Content-Disposition: attachment;
\tfilename="=?iso-8859-1?Q?Relat=F3rio_Anual.pdf?="; size=6;
\tcreation-date="Mon, 08 Jan 2024 10:00:00 GMT";
\tmodification-date="Mon, 08 Jan 2024 10:00:00 GMT"
Content-Transfer-Encoding: base64

JVBERi0x

--_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_
Content-Type: application/ms-tnef; name="winmail.dat"
Content-Disposition: attachment; filename="winmail.dat"
Content-Transfer-Encoding: base64

eJ8+IgEA

--_004_DB7PR03MB4121A1B2C3D4E5F6namprd03prod_--
""",
    "gmail": """\
MIME-Version: 1.0
From: =?UTF-8?B?Sm/Do28gZGEgU2lsdmE=?= <joao@gmail.com>
Date: Mon, 8 Jan 2024 10:00:00 -0300
Message-ID: <CAF1a2b3c4d5e6f@mail.gmail.com>
Subject: =?UTF-8?Q?Fotos_da_reuni=C3=A3o_=E2=80=94_S=C3=A3o_Paulo?=
To: Ana <ana@exemplo.br>
Content-Type: multipart/mixed; boundary="0000000000001a2b3c05f1e2d3c4"

--0000000000001a2b3c05f1e2d3c4
Content-Type: multipart/alternative; boundary="0000000000001a2b3b05f1e2d3c2"

--0000000000001a2b3b05f1e2d3c2
Content-Type: text/plain; charset="UTF-8"
Content-Transfer-Encoding: quoted-printable

Ol=C3=A1, seguem as fotos.

---------- Forwarded message ---------
De: Ana <ana@exemplo.br>

--0000000000001a2b3b05f1e2d3c2
Content-Type: text/html; charset="UTF-8"
Content-Transfer-Encoding: quoted-printable

<div dir=3D"ltr">Ol=C3=A1, seguem as fotos.</div>

--0000000000001a2b3b05f1e2d3c2--
--0000000000001a2b3c05f1e2d3c4
Content-Type: image/jpeg; name="=?UTF-8?B?cmV1bmnDo28gMS5qcGc=?="
Content-Disposition: attachment; filename="=?UTF-8?B?cmV1bmnDo28gMS5qcGc=?="
Content-Transfer-Encoding: base64
Content-ID: <f_lr1abc0>
X-Attachment-Id: f_lr1abc0

/9j/4AAQSkZJRgABAQ==
--0000000000001a2b3c05f1e2d3c4--
""",
    "apple": """\
From: =?utf-8?Q?Concei=C3=A7=C3=A3o?= <c@icloud.com>
Content-Type: multipart/mixed;
\tboundary="Apple-Mail=_5A1F3C2B-9D8E-4C1D-9F33-0123456789AB"
Mime-Version: 1.0 (Mac OS X Mail 16.0 \\(3731.700.6\\))
Subject: =?utf-8?Q?Or=C3=A7amento?=
Date: Mon, 8 Jan 2024 10:00:00 -0300
To: ana@exemplo.br

--Apple-Mail=_5A1F3C2B-9D8E-4C1D-9F33-0123456789AB
Content-Transfer-Encoding: quoted-printable
Content-Type: text/plain;
\tcharset=utf-8

Segue o or=C3=A7amento.

--Apple-Mail=_5A1F3C2B-9D8E-4C1D-9F33-0123456789AB
Content-Disposition: attachment;
\tfilename*=utf-8''Orc%CC%A7amento%20final.pdf
Content-Type: application/pdf;
\tx-unix-mode=0644;
\tname="Orc\u0327amento final.pdf"
Content-Transfer-Encoding: base64

JVBERi0x
--Apple-Mail=_5A1F3C2B-9D8E-4C1D-9F33-0123456789AB
Content-Transfer-Encoding: 7bit
Content-Type: text/plain;
\tcharset=us-ascii



--Apple-Mail=_5A1F3C2B-9D8E-4C1D-9F33-0123456789AB--
""",
    "thunderbird": """\
Content-Type: multipart/mixed; boundary="------------0hC7dSl9Xy2Za8bFcD3e4f5g"
Message-ID: <1a2b3c4d-5e6f@exemplo.br>
Date: Mon, 8 Jan 2024 10:00:00 -0300
MIME-Version: 1.0
User-Agent: Mozilla Thunderbird
Content-Language: pt-BR
To: Ana <ana@exemplo.br>
From: =?UTF-8?Q?Jos=c3=a9_Ara=c3=bajo?= <jose@exemplo.br>
Subject: =?UTF-8?Q?Fwd=3a_Ata_da_reuni=c3=a3o_de_ter=c3=a7a=2dfeira_com_tod?=
 =?UTF-8?Q?os_os_coordenadores?=

This is a multi-part message in MIME format.
--------------0hC7dSl9Xy2Za8bFcD3e4f5g
Content-Type: text/plain; charset=UTF-8; format=flowed
Content-Transfer-Encoding: 8bit

Segue a ata, com a mensagem original.

--------------0hC7dSl9Xy2Za8bFcD3e4f5g
Content-Type: application/vnd.oasis.opendocument.text;
 name="=?UTF-8?B?QXRhIGRhIHJldW5pw6NvIGRlIHRlcsOnYS1mZWlyYSBjb20gdG9kb3Mgb3Mg?=
 =?UTF-8?B?Y29vcmRlbmFkb3Jlcy5vZHQ=?="
Content-Disposition: attachment;
 filename*0*=UTF-8''%41%74%61%20%64%61%20%72%65%75%6E%69%C3%A3%6F%20%64%65;
 filename*1*=%20%74%65%72%C3%A7%61%2D%66%65%69%72%61%20%63%6F%6D%20%74%6F;
 filename*2*=%64%6F%73%20%6F%73%20%63%6F%6F%72%64%65%6E%61%64%6F%72%65%73;
 filename*3*=%2E%6F%64%74
Content-Transfer-Encoding: base64

UEsDBA==
--------------0hC7dSl9Xy2Za8bFcD3e4f5g
Content-Type: message/rfc822; name="Ata.eml"
Content-Disposition: attachment; filename="Ata.eml"

Subject: Ata
From: Ana <ana@exemplo.br>
Content-Type: multipart/alternative; boundary="------------0hC7dSl9Xy2Za8bFcD3e4f5g-inner"

--------------0hC7dSl9Xy2Za8bFcD3e4f5g-inner
Content-Type: text/plain; charset=iso-8859-1
Content-Transfer-Encoding: quoted-printable

A reuni=E3o foi =E0s tr=EAs.
--------------0hC7dSl9Xy2Za8bFcD3e4f5g-inner
Content-Type: text/html; charset=iso-8859-1

<p>A reuni\u00e3o</p>
--------------0hC7dSl9Xy2Za8bFcD3e4f5g-inner--

--------------0hC7dSl9Xy2Za8bFcD3e4f5g--

Rodap\u00e9 da lista, depois do fim.
""",
    # A forward of a forward, as a bare message inside a bare message.
    "forward_of_forward": """\
From: Ana <ana@exemplo.br>
To: eu@exemplo.br
Subject: Fwd: Fwd: relat\u00f3rio
Content-Type: message/rfc822

From: Bia <bia@exemplo.br>
Subject: Fwd: relat\u00f3rio
Content-Type: message/rfc822

From: Caio <caio@exemplo.br>
Subject: relat\u00f3rio
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="cc"

--cc
Content-Type: text/plain; charset=utf-8

Segue o relat\u00f3rio.
--cc
Content-Type: application/pdf; name="fatura.pdf"
Content-Transfer-Encoding: base64

JVBERi0xLjQK
--cc--
""",
    # A comment before the boundary, and a part whose text follows its header without the empty line.
    "careless": """\
From: Ana <ana@exemplo.br>
To: eu@exemplo.br
Subject: ele disse "sim"
MIME-Version: 1.0
Content-Type: multipart/mixed; (comentario) boundary="cc"

--cc
Content-Type: text/plain; charset=utf-8
Ol\u00e1, tudo bem?
--cc
Content-Type: text/html
<p>oi</p>
--cc--
""",
}

# Programs write Windows-1252 under these labels, and other programs read it so (as the WHATWG Encoding Standard says).
WINDOWS_LABELS = {"iso-8859-1": "cp1252", "latin1": "cp1252"}


def boundary_of(chance, style):
    """In the forms that common mail programs choose."""
    hexes = "".join(chance.choices("0123456789abcdef", k=12))
    return {
        "python": None,
        "apple": f"Apple-Mail=_{hexes[:8].upper()}-{hexes[8:].upper()}-4C1D-9F33-0123456789AB",
        "gmail": f"000000000000{hexes}",
        "outlook": f"_000_{hexes.upper()}namprd03prod_",
        "javamail": f"----=_Part_{chance.randint(1, 999)}_{chance.randint(1, 9999999)}.{chance.randint(1, 10**12)}",
        "thunderbird": f"------------{hexes}{hexes[:12].upper()}",
        "short": "b",
    }[style]


class LetterMaker:
    def __init__(self, seed):
        self.chance = random.Random(seed)
        self.style = self.chance.choice(("python", "apple", "gmail", "outlook", "javamail", "thunderbird", "short"))
        self.boundaries = []
        self.encoded_names = {}

    def words(self, count):
        return " ".join(self.chance.choices(WORDS, k=count))

    def text(self):
        """Lines that a careless parser would take for delimiters, and lines too long to stay whole."""
        lines = [self.words(self.chance.randint(1, 12)) for _ in range(self.chance.randint(0, 8))]
        for boundary in self.boundaries:
            if self.chance.random() < 0.5:
                lines.append(self.chance.choice(("--", "> --", "")) + boundary + self.chance.choice(("x", "--x", "-2")))
        if self.chance.random() < 0.3:
            lines.append(self.words(40))
        if self.chance.random() < 0.2:
            lines.append("linha com brancos no fim   ")
        self.chance.shuffle(lines)
        return "\n".join(lines) + self.chance.choice(("\n", ""))

    def boundary(self):
        if self.boundaries and self.chance.random() < 0.4:  # One that begins with the enclosing one.
            boundary = self.boundaries[-1] + self.chance.choice(("-2", "_alt", "=1", "--"))
        else:
            boundary = boundary_of(self.chance, self.style)
            if boundary in self.boundaries:
                boundary += str(len(self.boundaries))
        return boundary

    def text_part(self, subtype="plain"):
        part = EmailMessage()
        text = self.text()
        if subtype == "html":
            text = f"<html><body><p>{text}</p></body></html>\n"
        charset = self.chance.choice(("utf-8", "utf-8", "iso-8859-1", "windows-1252"))
        try:
            text.encode(charset)
        except UnicodeEncodeError:
            charset = "utf-8"
        cte = self.chance.choice((None, "8bit", "quoted-printable", "base64"))
        part.set_content(text, subtype=subtype, charset=charset, cte=cte)
        return part

    def attachment(self):
        part = EmailMessage()
        data = self.chance.randbytes(self.chance.choice((0, 1, 2, 3, 45, 57, 1000, 4099)))
        maintype, subtype = self.chance.choice(TYPES)
        name = self.chance.choice(FILE_NAMES)
        disposition = self.chance.choice(("attachment", "inline"))
        if maintype == "text":
            part.set_content(data.decode("latin-1"), subtype=subtype, charset="iso-8859-1", disposition=disposition,
                             filename=name, cte=self.chance.choice(("base64", "quoted-printable")))
        else:
            part.set_content(data, maintype=maintype, subtype=subtype, disposition=disposition, filename=name)
        if self.chance.random() < 0.4:
            self.name_as_encoded_word(part, name)
        if self.chance.random() < 0.3:
            part["Content-ID"] = f"<{self.chance.randint(1, 10**9)}@exemplo.br>"
        return part

    def name_as_encoded_word(self, part, name):
        """As many programs do in place of the parameters' own encoding, in both fields. The policies would put that
        encoding back, so the name is set in the letter's bytes."""
        stand_in = f"encoded-word-{len(self.encoded_names)}.bin"
        self.encoded_names[stand_in] = "=?UTF-8?B?" + base64.b64encode(name.encode()).decode() + "?="
        content_type, charset = part.get_content_type(), part.get_content_charset()
        del part["Content-Type"]
        part["Content-Type"] = f"{content_type}; name={stand_in}" + (f"; charset={charset}" if charset else "")
        part.replace_header("Content-Disposition", f"{part.get_content_disposition()}; filename={stand_in}")

    def split_subject(self, letter):
        """In encoded words cut anywhere, even inside a character, and folded between them."""
        encoded = str(letter["Subject"]).encode()
        cuts = sorted(self.chance.sample(range(1, len(encoded)), min(3, len(encoded) - 1)))
        pieces = [encoded[start:end] for start, end in zip([0, *cuts], [*cuts, len(encoded)])]
        words = [f"=?utf-8?b?{base64.b64encode(piece).decode()}?=" if self.chance.random() < 0.5
                 else "=?UTF-8?Q?" + "".join(chr(byte) if chr(byte).isalnum() and byte < 128
                                             else "_" if byte == 32 else f"={byte:02X}" for byte in piece) + "?="
                 for piece in pieces]
        stand_in = f"split-subject-{len(self.encoded_names)}"
        self.encoded_names[stand_in] = "".join(word + self.chance.choice((" ", "\r\n ", "\r\n\t", "  "))
                                               for word in words).rstrip()
        letter.replace_header("Subject", stand_in)

    def multipart(self, subtype, parts):
        node = EmailMessage()
        node["Content-Type"] = f"multipart/{subtype}"
        for part in parts:
            node.attach(part)
        return node

    def body(self, depth):
        """A tree of the kinds that mail programs send, with its boundaries set by `with_boundaries`."""
        choice = self.chance.random() if depth < 4 else 0
        if choice < 0.3:
            return self.text_part()
        if choice < 0.5:
            return self.multipart("alternative", [self.text_part(), self.text_part("html")])
        if choice < 0.65:
            return self.multipart("related", [self.body(depth + 1), self.attachment()])
        if choice < 0.8:
            forwarded = EmailMessage()
            forwarded.set_content(self.letter(depth + 1))
            return self.multipart("mixed", [self.body(depth + 1), forwarded])
        return self.multipart("mixed", [self.body(depth + 1)] + [self.attachment()
                                                                 for _ in range(self.chance.randint(1, 3))])

    def with_boundaries(self, node):
        if node.is_multipart() and node.get_content_maintype() == "multipart":
            boundary = self.boundary()
            if boundary:
                node.set_boundary(boundary)
                self.boundaries.append(boundary)
        for part in node.iter_parts():
            self.with_boundaries(part)
        if node.get_content_type() == "message/rfc822":
            self.with_boundaries(node.get_payload(0))
        return node

    def letter(self, depth=0):
        letter = self.body(depth)
        letter["From"] = f"{self.chance.choice(NAMES)} <remetente@exemplo.br>"
        letter["To"] = ", ".join(f"{name} <{number}@exemplo.br>"
                                 for number, name in enumerate(self.chance.sample(NAMES, self.chance.randint(1, 3))))
        letter["Subject"] = self.words(self.chance.choice((1, 3, 20)))
        if self.chance.random() < 0.3:
            self.split_subject(letter)
        if "MIME-Version" not in letter:
            letter["MIME-Version"] = "1.0"
        letter["Message-ID"] = f"<{self.chance.randint(1, 10**12)}@exemplo.br>"
        return letter

    def letter_bytes(self):
        letter = self.with_boundaries(self.letter())
        policy = self.chance.choice((email.policy.default, email.policy.SMTP, email.policy.SMTPUTF8))
        if self.chance.random() < 0.8:  # As a letter comes from the server.
            policy = policy.clone(linesep="\r\n")
        data = letter.as_bytes(policy=policy)
        for stand_in, word in self.encoded_names.items():
            quoted = word if stand_in.startswith("split") else f'"{word}"'
            for written in (f'"{stand_in}"', stand_in):
                data = data.replace(written.encode(), quoted.encode())
        if self.chance.random() < 0.3:  # As some programs fold.
            data = data.replace(b"\n ", b"\n\t")
        return data


def hex_of(data):
    if isinstance(data, str):
        data = data.encode()
    return data.hex() if data else "-"


def decoded_field(data, name):
    """Unfolded, with its encoded words decoded. The policies would also parse an address list and write it anew."""
    header = data.replace(b"\r\n", b"\n").split(b"\n\n")[0].decode()
    fields = re.split(r"\n(?=[^ \t])", header)
    raw = next((field[len(name) + 1:] for field in fields if field.lower().startswith(name + ":")), "")
    unfolded = " ".join(line.strip() for line in raw.splitlines())
    if "=?" not in unfolded:
        return unfolded
    return "".join(text if isinstance(text, str) else text.decode(WINDOWS_LABELS.get(charset, charset or "raw-unicode-escape"))
                   for text, charset in email.header.decode_header(unfolded))


def leaves_of(data):
    yield from (f"{name} {hex_of(decoded_field(data, name))}" for name in ("from", "to", "subject"))
    letter = email.message_from_bytes(data, policy=email.policy.default)
    for part in letter.walk():
        if not part.is_multipart():
            yield (f"leaf {part.get_content_type()} {hex_of(part.get_filename() or '')} "
                   f"{hex_of(part.get_payload(decode=True) or b'')}")


def main():
    folder = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    for number in range(count):
        data = LetterMaker(number).letter_bytes()
        (folder / f"{number}.eml").write_bytes(data)
        (folder / f"{number}.leaves").write_text("".join(line + "\n" for line in leaves_of(data)))
    for name, text in PROGRAM_LETTERS.items():
        charset = "iso-8859-1" if "<p>A reuni" in text else "utf-8"
        data = text.replace("\n", "\r\n").encode(charset)
        (folder / f"{name}.eml").write_bytes(data)
        (folder / f"{name}.leaves").write_text("".join(line + "\n" for line in leaves_of(data)))


if __name__ == "__main__":
    main()
