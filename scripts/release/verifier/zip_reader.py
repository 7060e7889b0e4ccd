# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The download read: a zip refused before anything is unpacked unless it is
its entries and nothing else, then unpacked by this code alone; or a folder
of plain files and folders (step 1 of docs/releasing.md, "Checking a
release")."""
import os
import posixpath
import re
import stat
import unicodedata
import zlib

from .common import MAX_RELEASE_BYTES, Refused, ok, shown


def zip_entries(data):
    """The central directory's entries, once the zip is shown to be exactly
    its local entries, then its central directory and its end record, with
    no comment, no extra field, no encryption, no data descriptor."""
    if len(data) > MAX_RELEASE_BYTES:
        raise Refused(f"the zip is larger than a release's {MAX_RELEASE_BYTES} bytes")
    if len(data) < 22 or data[-22:-18] != b"PK\x05\x06":
        raise Refused("the zip does not end with its end record: data after it, or a comment")
    disk, cd_disk, here, count, cd_size, cd_offset, comment = end_record(data)
    if comment or disk or cd_disk or here != count or cd_offset + cd_size != len(data) - 22:
        raise Refused("the zip's end record does not close its central directory: data between them, or a comment")
    entries = []
    position = cd_offset
    expected_local = 0
    for _ in range(count):
        header = data[position:position + 46]
        if len(header) < 46 or header[:4] != b"PK\x01\x02":
            raise Refused("the zip's central directory is broken")
        field = lambda at, size: int.from_bytes(header[at:at + size], "little")  # noqa: E731
        entry = {"made_by": field(4, 2), "flags": field(8, 2), "method": field(10, 2), "crc": field(16, 4),
                 "compressed": field(20, 4), "size": field(24, 4), "external": field(38, 4),
                 "offset": field(42, 4)}
        name_length, extra_length, comment_length = field(28, 2), field(30, 2), field(32, 2)
        raw_name = data[position + 46:position + 46 + name_length]
        entry["name"] = raw_name.decode("utf-8", "backslashreplace")
        if extra_length:
            raise Refused(f"the zip's entry {shown(entry['name'])} has extra fields (as a Unicode Path field would be)")
        if comment_length:
            raise Refused(f"the zip's entry {shown(entry['name'])} has a comment")
        if entry["flags"] & 0x41:
            raise Refused(f"the zip's entry {shown(entry['name'])} is encrypted")
        if entry["flags"] & 0x08 or entry["method"] not in (0, 8):
            raise Refused(f"the zip's entry {shown(entry['name'])} is not stored the way a release zip's entries are")
        if entry["offset"] != expected_local:
            raise Refused(f"the zip has data before or between its entries, at byte {expected_local}")
        local = data[expected_local:expected_local + 30]
        local_field = lambda at, size: int.from_bytes(local[at:at + size], "little")  # noqa: E731
        if (len(local) < 30 or local[:4] != b"PK\x03\x04" or local_field(6, 2) != entry["flags"]
                or local_field(8, 2) != entry["method"] or local_field(14, 4) != entry["crc"]
                or local_field(18, 4) != entry["compressed"] or local_field(22, 4) != entry["size"]
                or local_field(28, 2) != 0 or local_field(26, 2) != name_length
                or data[expected_local + 30:expected_local + 30 + name_length] != raw_name):
            raise Refused(f"the zip's local entry for {shown(entry['name'])} is not its central directory's")
        entry["data"] = expected_local + 30 + name_length
        expected_local = entry["data"] + entry["compressed"]
        entries.append(entry)
        position += 46 + name_length
    if expected_local != cd_offset or position != cd_offset + cd_size:
        raise Refused("the zip has data between its entries and its central directory")
    if sum(entry["size"] for entry in entries) > MAX_RELEASE_BYTES:
        raise Refused(f"the zip unpacks to more than a release's {MAX_RELEASE_BYTES} bytes")
    return entries


def end_record(data):
    """The end record's disk numbers, entry counts, central directory size and
    offset, and comment length."""
    end = data[-22:]
    value = lambda at, size: int.from_bytes(end[at:at + size], "little")  # noqa: E731
    return value(4, 2), value(6, 2), value(8, 2), value(10, 2), value(12, 4), value(16, 4), value(20, 2)


def normalised(name):
    return unicodedata.normalize("NFC", posixpath.normpath(name.rstrip("/"))).casefold()


def check_entry_names(entries):
    """Plain files and folders in one top folder; no name twice after
    normalising. Gives the top folder's name."""
    seen = {}
    tops = set()
    for entry in entries:
        name = entry["name"]
        mode = entry["external"] >> 16 if entry["made_by"] >> 8 == 3 else 0
        kind = stat.S_IFMT(mode)
        if kind == stat.S_IFLNK:
            raise Refused(f"the zip holds a symbolic link: {shown(name)}")
        if kind not in (0, stat.S_IFREG, stat.S_IFDIR):
            raise Refused(f"the zip holds a special file: {shown(name)}")
        if name.startswith("/") or "\\" in name or re.match(r"^[A-Za-z]:", name):
            raise Refused(f"the zip holds an absolute path: {shown(name)}")
        if {"..", ".", ""} & set(name.rstrip("/").split("/")):
            raise Refused(f"the zip holds a path with '..', '.' or an empty part: {shown(name)}")
        if max(len(part.encode()) for part in name.rstrip("/").split("/")) > 255:
            raise Refused(f"the zip holds a name longer than a file system's 255 bytes: {shown(name[:100])}...")
        key = normalised(name)
        if key in seen:
            raise Refused(f"the zip holds {shown(seen[key])} and {shown(name)}, one name after normalising")
        seen[key] = name
        top, _, rest = name.partition("/")
        if not rest and not name.endswith("/"):
            raise Refused(f"the zip holds {shown(name)} beside its top folder")
        tops.add(top)
    if len(tops) != 1:
        raise Refused(f"the zip holds {len(tops)} top folders ({shown(', '.join(sorted(tops)))}), not one")
    files = {normalised(entry["name"]): entry["name"] for entry in entries if not entry["name"].endswith("/")}
    for entry in entries:
        parent = posixpath.dirname(entry["name"].rstrip("/"))
        while parent:
            if normalised(parent) in files:
                raise Refused(f"the zip holds {shown(files[normalised(parent)])} both as a file and as a folder")
            parent = posixpath.dirname(parent)
    return tops.pop()


def unpack_zip(path, into):
    """The zip's top folder, unpacked under INTO after every check."""
    with open(path, "rb") as archive:
        data = archive.read(MAX_RELEASE_BYTES + 1)
    entries = zip_entries(data)
    top = check_entry_names(entries)
    ok(f"the zip holds {shown(top)}/ alone: its entries and nothing else, no extra field, link, special file,"
       " encryption or name twice")
    for entry in entries:
        target = os.path.join(into, entry["name"])
        if entry["name"].endswith("/"):
            os.makedirs(target, exist_ok=True)
            continue
        content = entry_content(data, entry)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "xb") as out:
            out.write(content)
    return top, data


def entry_content(data, entry):
    """The bytes of ENTRY, an entry of zip_entries(DATA): inflated no further
    than one byte past its recorded size (which zip_entries has held to a
    release's total), then held to that size and its CRC."""
    raw = data[entry["data"]:entry["data"] + entry["compressed"]]
    if entry["method"] == 8:
        inflater = zlib.decompressobj(-15)
        content = inflater.decompress(raw, entry["size"] + 1)
        # Bytes after the stream, which another unpacker might read.
        if inflater.eof and (inflater.unused_data or inflater.unconsumed_tail):
            raise Refused(f"the zip's entry {shown(entry['name'])} has data after its deflate stream")
    else:
        content = raw
    if len(content) != entry["size"] or zlib.crc32(content) != entry["crc"]:
        raise Refused(f"the zip's entry {shown(entry['name'])} does not unpack to its recorded size and CRC")
    return content


def folder_files(folder):
    """The folder's files, relative and sorted; refuses anything but plain
    files and folders, and more than a release's size."""
    files = []
    total = 0
    for base, folders, names in os.walk(folder):
        for name in folders + names:
            path = os.path.join(base, name)
            mode = os.lstat(path).st_mode
            relative = os.path.relpath(path, folder)
            if not (stat.S_ISREG(mode) or stat.S_ISDIR(mode)):
                raise Refused(f"not a plain file: {shown(relative)}")
            if stat.S_ISREG(mode):
                files.append(relative)
                total += os.lstat(path).st_size
                if total > MAX_RELEASE_BYTES:
                    raise Refused(f"the folder holds more than a release's {MAX_RELEASE_BYTES} bytes")
    return sorted(files)
