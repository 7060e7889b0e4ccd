# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The records' licences in SPDX 2's own form, as the bill of materials and
the release's licence statements give them: one expression, and the text of
each LicenseRef- it names, which the document giving it must define.

SPDX 2's WITH takes only an exception on SPDX's list, so a term the records
write as "A WITH LicenseRef-B" (an exception SPDX does not list) is said as
the one LicenseRef-A-WITH-B, whose text is A's and then B's.
"""
import re

import linked_components as lc

UNLISTED_EXCEPTION = re.compile(r"([A-Za-z0-9.+-]+) WITH LicenseRef-([A-Za-z0-9.-]+)")
REFERENCE = re.compile(r"LicenseRef-[A-Za-z0-9.-]+")


def expression(expressions, texts):
    """The AND of the records' EXPRESSIONS as one SPDX 2 expression, and
    {LicenseRef-: its text} for each it names, from TEXTS (by the records'
    names)."""
    references = {}

    def text_of(name):
        if name not in texts:
            raise lc.LinkError("the licence %s has no text" % name)
        return texts[name].rstrip("\n") + "\n"

    def combined(found):
        licence, exception = found.group(1), "LicenseRef-" + found.group(2)
        name = "LicenseRef-%s-WITH-%s" % (licence, found.group(2))
        references[name] = "\n".join("--- %s ---\n\n%s" % (n, text_of(n)) for n in (licence, exception))
        return name

    terms = sorted({UNLISTED_EXCEPTION.sub(combined, term) for term in lc.expression_terms(expressions)})
    said = lc.conjunction(terms)
    for name in REFERENCE.findall(said):
        if name not in references:
            references[name] = text_of(name)
    return said, references
