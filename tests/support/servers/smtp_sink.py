"""An aiosmtpd server that keeps each letter in a numbered file: the sender, the recipients, the options of MAIL FROM,
then the text.

Usage: smtp_sink.py FOLDER CERTIFICATE KEY ACCOUNT PASSWORD OPEN_PORT STARTTLS_PORT TLS_PORT
"""

import asyncio
import itertools
import logging
import pathlib
import re
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

folder, certificate, key, account, password, open_port, starttls_port, tls_port = sys.argv[1:]
numbers = itertools.count(1)


class Keeper:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("ninguem@"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        head = f"{envelope.mail_from}\n{' '.join(envelope.rcpt_tos)}\n{' '.join(envelope.mail_options)}\n"
        # Written beside and renamed, so that a test never reads half a letter.
        letter = pathlib.Path(folder, str(next(numbers)))
        partial = letter.with_name(letter.name + ".part")
        partial.write_bytes(head.encode() + envelope.original_content)
        partial.rename(letter)
        return "250 OK"


class Session(SMTP):
    async def smtp_MAIL(self, argument):
        # Dovecot names the submitter when it relays (RFC 4954, 5), and aiosmtpd would refuse that.
        await super().smtp_MAIL(argument and re.sub(r" AUTH=\S+", "", argument))


def authenticate(server, session, envelope, mechanism, given):
    return AuthResult(success=(given.login, given.password) == (account.encode(), password.encode()), handled=False)


async def serve():
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(certificate, key)

    def session(**options):
        return lambda: Session(Keeper(), hostname="localhost", data_size_limit=None, authenticator=authenticate,
                               auth_require_tls=False, **options)

    listen = asyncio.get_running_loop().create_server
    await listen(session(), "127.0.0.1", open_port)
    await listen(session(tls_context=tls, require_starttls=True), "127.0.0.1", starttls_port)
    await listen(session(), "127.0.0.1", tls_port, ssl=tls)
    await asyncio.Event().wait()


logging.disable(logging.WARNING)
asyncio.run(serve())
