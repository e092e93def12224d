#!/usr/bin/env python3
"""Makes a help document in MIME HTML form: a multipart/related message with
the page (quoted-printable UTF-8) and the picture it shows (base64).
Usage: make_mht.py TEMPLATE.html PRODUCT PICTURE.png OUT.mht"""
import base64
import email.header
import quopri
import re
import sys

BOUNDARY = "----=_NextPart_Orvel_Manual"


def main():
    template, product, picture, out = sys.argv[1:5]
    with open(template, encoding="utf-8") as f:
        page = f.read().replace("@PRODUCT@", product)
    title = re.search(r"<title>(.*)</title>", page).group(1)
    with open(picture, "rb") as f:
        image = base64.encodebytes(f.read()).decode("ascii")
    body = quopri.encodestring(page.encode("utf-8")).decode("ascii")
    parts = [
        "From: <Saved by Orvel Configurator>",
        "Subject: " + email.header.Header(title, "utf-8").encode(),
        "MIME-Version: 1.0",
        f'Content-Type: multipart/related; type="text/html"; boundary="{BOUNDARY}"',
        "",
        "This is a multi-part message in MIME format.",
        "",
        "--" + BOUNDARY,
        'Content-Type: text/html; charset="utf-8"',
        "Content-Transfer-Encoding: quoted-printable",
        "Content-Location: file:///C:/manual.htm",
        "",
        body.rstrip("\n"),
        "",
        "--" + BOUNDARY,
        "Content-Type: image/png",
        "Content-Transfer-Encoding: base64",
        "Content-Location: file:///C:/orvel.png",
        "",
        image.rstrip("\n"),
        "",
        "--" + BOUNDARY + "--",
        "",
    ]
    with open(out, "w", encoding="ascii", newline="\r\n") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
