# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""GCC 12's runtime archives member by member, and what their sources
state: every member of libstdc++.a, libgcc.a and libgcc_eh.a (and the whole
objects crtbegin.o and crtend.o) that Debian's gcc-mingw-w64 12.2.0
installs for the win32 thread model, with the source files it is compiled
from; and for each of those files, the licence its own header states and
its copyright lines, as it gives them. GCC's members keep no debugging data
naming their sources and Debian's copyright file gives one rule for all of
GCC's runtime, so each row was read from GCC 12.2.0's own tree (Debian's
gcc-12-source 12.2.0-14+deb12u1, the sources gcc-mingw-w64 was built
from): the member's source, found by its name and the build's rules for
mingw32 (libgcc2.c's L_ sections, which include longlong.h, the soft-fp,
libbid and config/i386 files, libstdc++'s src and config trees, and the
files fast_float's and Ryu's code is included from), and the header of each
file; and the statements of libstdc++'s installed headers whose code the
program's own objects (and the notices test's programs) hold, read from
the same tree. A member or header missing here is not placed, and a GCC of
another version is not this table's: the notices step fails, naming it.

Read by linked_components.py.
"""

VERSION = "12.2.0"

# What a source file's header states, by the name its row gives it: the
# licence as an SPDX expression (a LicenseRef- for what SPDX does not
# list), and what it asks of a binary copy. "none": a file that states
# nothing of its own (it includes another that does), under the rule that
# Debian's copyright file gives GCC's runtime, with that file's copyright
# line for GCC (debian_copyright).
STATEMENTS = {
    "runtime": {
        "expression": "GPL-3.0-or-later WITH GCC-exception-3.1",
        "why": "The GCC Runtime Library Exception 3.1 lets a program compiled by GCC be conveyed "
               "under terms of its own choice, and asks for no notice in the binary.",
    },
    # Its note is the runtime's, so that a member that either may have given
    # (config/i386/_divhc3.c includes libgcc2.c) is one group.
    "none": {
        "expression": "GPL-3.0-or-later WITH GCC-exception-3.1",
        "debian_copyright": True,
        "why": "The GCC Runtime Library Exception 3.1 lets a program compiled by GCC be conveyed "
               "under terms of its own choice, and asks for no notice in the binary.",
    },
    "libiberty": {
        "expression": "GPL-2.0-or-later WITH GCC-exception-2.0",
        "why": "libiberty's demangler, built into libstdc++: its licence's exception gives unlimited "
               "permission to link it into a program and to distribute the program without any "
               "restriction coming from the use of this file, and asks for no notice.",
    },
    "glibc": {
        "expression": "LGPL-2.1-or-later WITH LicenseRef-glibc-soft-fp-exception",
        "why": "The GNU C Library's code built into libgcc (its software floating point, and "
               "longlong.h, which libgcc2.c's members include): its licence's exception (the Lesser "
               "GPL's counterpart of GCC-exception-2.0, which SPDX does not list) gives unlimited "
               "permission to link it into a program and to distribute the program without any "
               "restriction coming from the use of this file, and asks for no notice.",
    },
    "fast_float": {
        "expression": "MIT",
        "why": "std::from_chars, with fast_float, which GCC's tree carries under the MIT licence "
               "alone: MIT asks that its copyright notice and permission notice go with every copy, "
               "so they are given here.",
    },
    "ryu": {
        "expression": "Apache-2.0 OR BSL-1.0",
        "why": "std::to_chars, with Ryu, under Apache-2.0 or BSL-1.0 at the shipper's choice: "
               "BSL-1.0 asks for no notice in object code, Apache-2.0 for its text and the "
               "copyright notice; both are given here.",
    },
    "boost": {
        "expression": "BSL-1.0",
        "why": "std::shared_ptr, based on Boost's code under the Boost Software License 1.0, which "
               "asks for no notice in object code; its text is given here.",
    },
    "HP": {
        "expression": "LicenseRef-HP",
        "why": "Hewlett-Packard's code in libstdc++ (the STL): its permission notice asks that the "
               "copyright notice and the permission notice appear in all copies and in supporting "
               "documentation, so both are given here as the source gives them.",
    },
    "SGI": {
        "expression": "LicenseRef-SGI",
        "why": "Silicon Graphics's code in libstdc++ (the STL): its permission notice asks that the "
               "copyright notice and the permission notice appear in all copies and in supporting "
               "documentation, so both are given here as the source gives them.",
    },
}

# Licence texts that no installed file holds, by SPDX name: the exceptions
# as GCC's sources state them (libiberty/cp-demangle.c, libgcc/soft-fp/addtf3.c),
# MIT as fast_float's notice words it, BSL-1.0 as the Boost Software
# License's own text, and HP's and SGI's permission notices as
# libstdc++-v3/src/c++98/tree.cc words them.
TEXTS = {
    "GCC-exception-2.0": """\
In addition to the permissions in the GNU General Public License, the
Free Software Foundation gives you unlimited permission to link the
compiled version of this file into combinations with other programs,
and to distribute those combinations without any restriction coming
from the use of this file.  (The General Public License restrictions
do apply in other respects; for example, they cover modification of
the file, and distribution when not linked into a combined
executable.)
""",
    "LicenseRef-glibc-soft-fp-exception": """\
In addition to the permissions in the GNU Lesser General Public
License, the Free Software Foundation gives you unlimited
permission to link the compiled version of this file into
combinations with other programs, and to distribute those
combinations without any restriction coming from the use of this
file.  (The Lesser General Public License restrictions do apply in
other respects; for example, they cover modification of the file,
and distribution when not linked into a combine executable.)
""",
    "MIT": """\
Permission is hereby granted, free of charge, to any
person obtaining a copy of this software and associated
documentation files (the "Software"), to deal in the
Software without restriction, including without
limitation the rights to use, copy, modify, merge,
publish, distribute, sublicense, and/or sell copies of
the Software, and to permit persons to whom the Software
is furnished to do so, subject to the following
conditions:

The above copyright notice and this permission notice
shall be included in all copies or substantial portions
of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF
ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED
TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A
PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT
SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY
CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION
OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR
IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER
DEALINGS IN THE SOFTWARE.
""",
    "BSL-1.0": """\
Boost Software License - Version 1.0 - August 17th, 2003

Permission is hereby granted, free of charge, to any person or organization
obtaining a copy of the software and accompanying documentation covered by
this license (the "Software") to use, reproduce, display, distribute,
execute, and transmit the Software, and to prepare derivative works of the
Software, and to permit third-parties to whom the Software is furnished to
do so, all subject to the following:

The copyright notices in the Software and this entire statement, including
the above license grant, this restriction and the following disclaimer,
must be included in all copies of the Software, in whole or in part, and
all derivative works of the Software, unless such copies or derivative
works are solely in the form of machine-executable object code generated by
a source language processor.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE, TITLE AND NON-INFRINGEMENT. IN NO EVENT
SHALL THE COPYRIGHT HOLDERS OR ANYONE DISTRIBUTING THE SOFTWARE BE LIABLE
FOR ANY DAMAGES OR OTHER LIABILITY, WHETHER IN CONTRACT, TORT OR OTHERWISE,
ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER
DEALINGS IN THE SOFTWARE.
""",
    "LicenseRef-HP": """\
Permission to use, copy, modify, distribute and sell this software
and its documentation for any purpose is hereby granted without fee,
provided that the above copyright notice appear in all copies and
that both that copyright notice and this permission notice appear
in supporting documentation.  Hewlett-Packard Company makes no
representations about the suitability of this software for any
purpose.  It is provided "as is" without express or implied warranty.
""",
    "LicenseRef-SGI": """\
Permission to use, copy, modify, distribute and sell this software
and its documentation for any purpose is hereby granted without fee,
provided that the above copyright notice appear in all copies and
that both that copyright notice and this permission notice appear
in supporting documentation.  Silicon Graphics makes no
representations about the suitability of this software for any
purpose.  It is provided "as is" without express or implied warranty.
""",
}

HP = "Hewlett-Packard Company"
SGI = "Silicon Graphics Computer Systems, Inc."


def copyright_notice(years, holder, permission):
    """HP's and SGI's notices as their sources give them: the copyright
    line, the holder, and the permission text (each holder's, above)."""
    return "Copyright (c) %s\n%s\n\n%s" % (years, holder, permission)


# The notices a binary copy must carry, verbatim from GCC 12.2.0's sources,
# by the name the sources' rows give them.
NOTICES = {
    # fast_float's notice: its copyright line, then the MIT text given below.
    "fast_float": "MIT License Notice\n\nMIT License\n\nCopyright (c) 2021 The fast_float authors\n\n" + TEXTS["MIT"],
    "ryu": """\
Copyright 2018 Ulf Adams

The contents of this file may be used under the terms of the Apache License,
Version 2.0.

   (See accompanying file LICENSE-Apache or copy at
    http://www.apache.org/licenses/LICENSE-2.0)

Alternatively, the contents of this file may be used under the terms of
the Boost Software License, Version 1.0.
   (See accompanying file LICENSE-Boost or copy at
    https://www.boost.org/LICENSE_1_0.txt)

Unless required by applicable law or agreed to in writing, this software
is distributed on an "AS IS" BASIS, WITHOUT WARRANTIES OR CONDITIONS OF ANY
KIND, either express or implied.
""",
    "HP-1994": copyright_notice("1994", HP, TEXTS["LicenseRef-HP"]),
    "SGI-1996": copyright_notice("1996,1997", SGI, TEXTS["LicenseRef-SGI"]),
    "SGI-1998": copyright_notice("1998", SGI, TEXTS["LicenseRef-SGI"]),
    "SGI-1996-1997": copyright_notice("1996-1997", SGI, TEXTS["LicenseRef-SGI"]),
    "SGI-1996-1998": copyright_notice("1996-1998", SGI, TEXTS["LicenseRef-SGI"]),
    "SGI-1996-only": copyright_notice("1996", SGI, TEXTS["LicenseRef-SGI"]),
    # stl_vector.h's, with two spaces in "this  software"
    "SGI-1996-only-this": copyright_notice(
        "1996", SGI, TEXTS["LicenseRef-SGI"].replace("of this software", "of this  software")),
    "SGI-1997": copyright_notice("1997", SGI, TEXTS["LicenseRef-SGI"]),
}

# libstdc++'s installed headers that its target's own folder holds
# (include/c++/TRIPLET/bits/), by where GCC's tree has them.
TARGET_HEADERS = {
    "bits/c++config.h": "libstdc++-v3/include/bits/c++config",
    "bits/ctype_inline.h": "libstdc++-v3/config/os/mingw32-w64/ctype_inline.h",
    "bits/gthr-default.h": "libgcc/config/i386/gthr-win32.h",
}

# Licence texts Debian installs, by SPDX name.
INSTALLED_TEXTS = {
    "GPL-2.0-or-later": "/usr/share/common-licenses/GPL-2",
    "GPL-3.0-or-later": "/usr/share/common-licenses/GPL-3",
    "LGPL-2.1-or-later": "/usr/share/common-licenses/LGPL-2.1",
    "Apache-2.0": "/usr/share/common-licenses/Apache-2.0",
}

# Each row: archive ("-" for a whole object), member, the targets whose
# archive holds it, and its source files (A|B where two files give one
# member name and either may be the one).
MEMBERS = """
libstdc++.a allocator-inst.o i686,x86_64 libstdc++-v3/src/c++98/allocator-inst.cc
libstdc++.a array_type_info.o i686,x86_64 libstdc++-v3/libsupc++/array_type_info.cc
libstdc++.a atexit_arm.o i686,x86_64 libstdc++-v3/libsupc++/atexit_arm.cc
libstdc++.a atexit_thread.o i686,x86_64 libstdc++-v3/libsupc++/atexit_thread.cc
libstdc++.a atomicity.o i686,x86_64 libstdc++-v3/config/cpu/generic/atomicity_builtins/atomicity.h
libstdc++.a bad_alloc.o i686,x86_64 libstdc++-v3/libsupc++/bad_alloc.cc
libstdc++.a bad_array_length.o i686,x86_64 libstdc++-v3/libsupc++/bad_array_length.cc
libstdc++.a bad_array_new.o i686,x86_64 libstdc++-v3/libsupc++/bad_array_new.cc
libstdc++.a bad_cast.o i686,x86_64 libstdc++-v3/libsupc++/bad_cast.cc
libstdc++.a bad_typeid.o i686,x86_64 libstdc++-v3/libsupc++/bad_typeid.cc
libstdc++.a basic_file.o i686,x86_64 libstdc++-v3/config/io/basic_file_stdio.cc
libstdc++.a bitmap_allocator.o i686,x86_64 libstdc++-v3/src/c++98/bitmap_allocator.cc
libstdc++.a c++locale.o i686,x86_64 libstdc++-v3/config/locale/generic/c_locale.cc
libstdc++.a chrono.o i686,x86_64 libstdc++-v3/src/c++11/chrono.cc
libstdc++.a class_type_info.o i686,x86_64 libstdc++-v3/libsupc++/class_type_info.cc
libstdc++.a codecvt.o i686,x86_64 libstdc++-v3/src/c++98/codecvt.cc|libstdc++-v3/src/c++11/codecvt.cc
libstdc++.a codecvt_members.o i686,x86_64 libstdc++-v3/config/locale/generic/codecvt_members.cc
libstdc++.a collate_members.o i686,x86_64 libstdc++-v3/config/locale/generic/collate_members.cc
libstdc++.a collate_members_cow.o i686,x86_64 libstdc++-v3/config/locale/generic/collate_members.cc
libstdc++.a compatibility-atomic-c++0x.o i686,x86_64 libstdc++-v3/src/c++11/compatibility-atomic-c++0x.cc
libstdc++.a compatibility-c++0x.o i686,x86_64 libstdc++-v3/src/c++11/compatibility-c++0x.cc
libstdc++.a compatibility-chrono.o i686,x86_64 libstdc++-v3/src/c++11/compatibility-chrono.cc
libstdc++.a compatibility-condvar.o i686,x86_64 libstdc++-v3/src/c++11/compatibility-condvar.cc
libstdc++.a compatibility-debug_list-2.o i686,x86_64 libstdc++-v3/src/c++98/compatibility-debug_list-2.cc
libstdc++.a compatibility-debug_list.o i686,x86_64 libstdc++-v3/src/c++98/compatibility-debug_list.cc
libstdc++.a compatibility-thread-c++0x.o i686,x86_64 libstdc++-v3/src/c++11/compatibility-thread-c++0x.cc
libstdc++.a compatibility.o i686,x86_64 libstdc++-v3/src/c++98/compatibility.cc
libstdc++.a complex_io.o i686,x86_64 libstdc++-v3/src/c++98/complex_io.cc
libstdc++.a concept-inst.o i686,x86_64 libstdc++-v3/src/c++98/concept-inst.cc
libstdc++.a condition_variable.o i686,x86_64 libstdc++-v3/src/c++11/condition_variable.cc
libstdc++.a cow-fs_dir.o i686,x86_64 libstdc++-v3/src/c++17/cow-fs_dir.cc
libstdc++.a cow-fs_ops.o i686,x86_64 libstdc++-v3/src/c++17/cow-fs_ops.cc
libstdc++.a cow-fs_path.o i686,x86_64 libstdc++-v3/src/c++17/cow-fs_path.cc
libstdc++.a cow-fstream-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-fstream-inst.cc
libstdc++.a cow-istream-string.o i686,x86_64 libstdc++-v3/src/c++98/cow-istream-string.cc
libstdc++.a cow-locale_init.o i686,x86_64 libstdc++-v3/src/c++11/cow-locale_init.cc
libstdc++.a cow-shim_facets.o i686,x86_64 libstdc++-v3/src/c++11/cow-shim_facets.cc
libstdc++.a cow-sstream-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-sstream-inst.cc
libstdc++.a cow-stdexcept.o i686,x86_64 libstdc++-v3/src/c++11/cow-stdexcept.cc
libstdc++.a cow-string-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-string-inst.cc|libstdc++-v3/src/c++17/cow-string-inst.cc
libstdc++.a cow-string-io-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-string-io-inst.cc
libstdc++.a cow-wstring-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-wstring-inst.cc
libstdc++.a cow-wstring-io-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-wstring-io-inst.cc
libstdc++.a cp-demangle.o i686,x86_64 libiberty/cp-demangle.c
libstdc++.a ctype.o i686,x86_64 libstdc++-v3/src/c++11/ctype.cc
libstdc++.a ctype_configure_char.o i686,x86_64 libstdc++-v3/config/os/mingw32-w64/ctype_configure_char.cc
libstdc++.a ctype_members.o i686,x86_64 libstdc++-v3/config/locale/generic/ctype_members.cc
libstdc++.a cxx11-hash_tr1.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-hash_tr1.cc
libstdc++.a cxx11-ios_failure.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-ios_failure.cc
libstdc++.a cxx11-locale-inst.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-locale-inst.cc
libstdc++.a cxx11-shim_facets.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-shim_facets.cc
libstdc++.a cxx11-stdexcept.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-stdexcept.cc
libstdc++.a cxx11-wlocale-inst.o i686,x86_64 libstdc++-v3/src/c++11/cxx11-wlocale-inst.cc
libstdc++.a debug.o i686,x86_64 libstdc++-v3/src/c++11/debug.cc
libstdc++.a del_op.o i686,x86_64 libstdc++-v3/libsupc++/del_op.cc
libstdc++.a del_opa.o i686,x86_64 libstdc++-v3/libsupc++/del_opa.cc
libstdc++.a del_opant.o i686,x86_64 libstdc++-v3/libsupc++/del_opant.cc
libstdc++.a del_opnt.o i686,x86_64 libstdc++-v3/libsupc++/del_opnt.cc
libstdc++.a del_ops.o i686,x86_64 libstdc++-v3/libsupc++/del_ops.cc
libstdc++.a del_opsa.o i686,x86_64 libstdc++-v3/libsupc++/del_opsa.cc
libstdc++.a del_opv.o i686,x86_64 libstdc++-v3/libsupc++/del_opv.cc
libstdc++.a del_opva.o i686,x86_64 libstdc++-v3/libsupc++/del_opva.cc
libstdc++.a del_opvant.o i686,x86_64 libstdc++-v3/libsupc++/del_opvant.cc
libstdc++.a del_opvnt.o i686,x86_64 libstdc++-v3/libsupc++/del_opvnt.cc
libstdc++.a del_opvs.o i686,x86_64 libstdc++-v3/libsupc++/del_opvs.cc
libstdc++.a del_opvsa.o i686,x86_64 libstdc++-v3/libsupc++/del_opvsa.cc
libstdc++.a dyncast.o i686,x86_64 libstdc++-v3/libsupc++/dyncast.cc
libstdc++.a eh_alloc.o i686,x86_64 libstdc++-v3/libsupc++/eh_alloc.cc
libstdc++.a eh_arm.o i686,x86_64 libstdc++-v3/libsupc++/eh_arm.cc
libstdc++.a eh_aux_runtime.o i686,x86_64 libstdc++-v3/libsupc++/eh_aux_runtime.cc
libstdc++.a eh_call.o i686,x86_64 libstdc++-v3/libsupc++/eh_call.cc
libstdc++.a eh_catch.o i686,x86_64 libstdc++-v3/libsupc++/eh_catch.cc
libstdc++.a eh_exception.o i686,x86_64 libstdc++-v3/libsupc++/eh_exception.cc
libstdc++.a eh_globals.o i686,x86_64 libstdc++-v3/libsupc++/eh_globals.cc
libstdc++.a eh_personality.o i686,x86_64 libstdc++-v3/libsupc++/eh_personality.cc
libstdc++.a eh_ptr.o i686,x86_64 libstdc++-v3/libsupc++/eh_ptr.cc
libstdc++.a eh_term_handler.o i686,x86_64 libstdc++-v3/libsupc++/eh_term_handler.cc
libstdc++.a eh_terminate.o i686,x86_64 libstdc++-v3/libsupc++/eh_terminate.cc
libstdc++.a eh_throw.o i686,x86_64 libstdc++-v3/libsupc++/eh_throw.cc
libstdc++.a eh_tm.o i686,x86_64 libstdc++-v3/libsupc++/eh_tm.cc
libstdc++.a eh_type.o i686,x86_64 libstdc++-v3/libsupc++/eh_type.cc
libstdc++.a eh_unex_handler.o i686,x86_64 libstdc++-v3/libsupc++/eh_unex_handler.cc
libstdc++.a enum_type_info.o i686,x86_64 libstdc++-v3/libsupc++/enum_type_info.cc
libstdc++.a ext-inst.o i686,x86_64 libstdc++-v3/src/c++98/ext-inst.cc
libstdc++.a ext11-inst.o i686,x86_64 libstdc++-v3/src/c++11/ext11-inst.cc
libstdc++.a floating_from_chars.o i686,x86_64 libstdc++-v3/src/c++17/floating_from_chars.cc libstdc++-v3/src/c++17/fast_float/fast_float.h
libstdc++.a floating_to_chars.o i686,x86_64 libstdc++-v3/src/c++17/floating_to_chars.cc libstdc++-v3/src/c++17/ryu/common.h libstdc++-v3/src/c++17/ryu/digit_table.h libstdc++-v3/src/c++17/ryu/d2s_intrinsics.h libstdc++-v3/src/c++17/ryu/d2s_full_table.h libstdc++-v3/src/c++17/ryu/d2fixed_full_table.h libstdc++-v3/src/c++17/ryu/f2s_intrinsics.h libstdc++-v3/src/c++17/ryu/d2s.c libstdc++-v3/src/c++17/ryu/d2fixed.c libstdc++-v3/src/c++17/ryu/f2s.c libstdc++-v3/src/c++17/ryu/generic_128.h libstdc++-v3/src/c++17/ryu/ryu_generic_128.h libstdc++-v3/src/c++17/ryu/generic_128.c
libstdc++.a fs_dir.o i686,x86_64 libstdc++-v3/src/c++17/fs_dir.cc
libstdc++.a fs_ops.o i686,x86_64 libstdc++-v3/src/c++17/fs_ops.cc
libstdc++.a fs_path.o i686,x86_64 libstdc++-v3/src/c++17/fs_path.cc
libstdc++.a fstream-inst.o i686,x86_64 libstdc++-v3/src/c++11/fstream-inst.cc
libstdc++.a functexcept.o i686,x86_64 libstdc++-v3/src/c++11/functexcept.cc
libstdc++.a function_type_info.o i686,x86_64 libstdc++-v3/libsupc++/function_type_info.cc
libstdc++.a functional.o i686,x86_64 libstdc++-v3/src/c++11/functional.cc
libstdc++.a fundamental_type_info.o i686,x86_64 libstdc++-v3/libsupc++/fundamental_type_info.cc
libstdc++.a futex.o i686,x86_64 libstdc++-v3/src/c++11/futex.cc
libstdc++.a future.o i686,x86_64 libstdc++-v3/src/c++11/future.cc
libstdc++.a globals_io.o i686,x86_64 libstdc++-v3/src/c++98/globals_io.cc
libstdc++.a guard.o i686,x86_64 libstdc++-v3/libsupc++/guard.cc
libstdc++.a guard_error.o i686,x86_64 libstdc++-v3/libsupc++/guard_error.cc
libstdc++.a hash_bytes.o i686,x86_64 libstdc++-v3/libsupc++/hash_bytes.cc
libstdc++.a hash_c++0x.o i686,x86_64 libstdc++-v3/src/c++11/hash_c++0x.cc
libstdc++.a hash_tr1.o i686,x86_64 libstdc++-v3/src/c++98/hash_tr1.cc
libstdc++.a hashtable_c++0x.o i686,x86_64 libstdc++-v3/src/c++11/hashtable_c++0x.cc
libstdc++.a hashtable_tr1.o i686,x86_64 libstdc++-v3/src/c++98/hashtable_tr1.cc
libstdc++.a ios-inst.o i686,x86_64 libstdc++-v3/src/c++11/ios-inst.cc
libstdc++.a ios.o i686,x86_64 libstdc++-v3/src/c++11/ios.cc
libstdc++.a ios_failure.o i686,x86_64 libstdc++-v3/src/c++98/ios_failure.cc
libstdc++.a ios_init.o i686,x86_64 libstdc++-v3/src/c++98/ios_init.cc
libstdc++.a ios_locale.o i686,x86_64 libstdc++-v3/src/c++98/ios_locale.cc
libstdc++.a iostream-inst.o i686,x86_64 libstdc++-v3/src/c++11/iostream-inst.cc
libstdc++.a istream-inst.o i686,x86_64 libstdc++-v3/src/c++11/istream-inst.cc
libstdc++.a istream-string.o i686,x86_64 libstdc++-v3/src/c++98/istream-string.cc
libstdc++.a istream.o i686,x86_64 libstdc++-v3/src/c++98/istream.cc
libstdc++.a limits.o i686,x86_64 libstdc++-v3/src/c++11/limits.cc
libstdc++.a list-aux-2.o i686,x86_64 libstdc++-v3/src/c++98/list-aux-2.cc
libstdc++.a list-aux.o i686,x86_64 libstdc++-v3/src/c++98/list-aux.cc
libstdc++.a list.o i686,x86_64 libstdc++-v3/src/c++98/list.cc
libstdc++.a list_associated-2.o i686,x86_64 libstdc++-v3/src/c++98/list_associated-2.cc
libstdc++.a list_associated.o i686,x86_64 libstdc++-v3/src/c++98/list_associated.cc
libstdc++.a locale-inst.o i686,x86_64 libstdc++-v3/src/c++11/locale-inst.cc
libstdc++.a locale.o i686,x86_64 libstdc++-v3/src/c++98/locale.cc
libstdc++.a locale_facets.o i686,x86_64 libstdc++-v3/src/c++98/locale_facets.cc
libstdc++.a locale_init.o i686,x86_64 libstdc++-v3/src/c++98/locale_init.cc
libstdc++.a localename.o i686,x86_64 libstdc++-v3/src/c++98/localename.cc
libstdc++.a lt1-codecvt.o i686,x86_64 libstdc++-v3/src/c++98/codecvt.cc|libstdc++-v3/src/c++11/codecvt.cc
libstdc++.a lt2-cow-string-inst.o i686,x86_64 libstdc++-v3/src/c++11/cow-string-inst.cc|libstdc++-v3/src/c++17/cow-string-inst.cc
libstdc++.a lt3-ostream-inst.o i686,x86_64 libstdc++-v3/src/c++11/ostream-inst.cc|libstdc++-v3/src/c++17/ostream-inst.cc
libstdc++.a lt4-string-inst.o i686,x86_64 libstdc++-v3/src/c++11/string-inst.cc|libstdc++-v3/src/c++17/string-inst.cc
libstdc++.a lt5-sstream-inst.o i686,x86_64 libstdc++-v3/src/c++11/sstream-inst.cc|libstdc++-v3/src/c++20/sstream-inst.cc
libstdc++.a math_stubs_float.o i686,x86_64 libstdc++-v3/src/c++98/math_stubs_float.cc
libstdc++.a math_stubs_long_double.o i686,x86_64 libstdc++-v3/src/c++98/math_stubs_long_double.cc
libstdc++.a memory_resource.o i686,x86_64 libstdc++-v3/src/c++17/memory_resource.cc
libstdc++.a messages_members.o i686,x86_64 libstdc++-v3/config/locale/generic/messages_members.cc
libstdc++.a messages_members_cow.o i686,x86_64 libstdc++-v3/config/locale/generic/messages_members.cc
libstdc++.a misc-inst.o i686,x86_64 libstdc++-v3/src/c++98/misc-inst.cc
libstdc++.a monetary_members.o i686,x86_64 libstdc++-v3/config/locale/generic/monetary_members.cc
libstdc++.a monetary_members_cow.o i686,x86_64 libstdc++-v3/config/locale/generic/monetary_members.cc
libstdc++.a mt_allocator.o i686,x86_64 libstdc++-v3/src/c++98/mt_allocator.cc
libstdc++.a mutex.o i686,x86_64 libstdc++-v3/src/c++11/mutex.cc
libstdc++.a nested_exception.o i686,x86_64 libstdc++-v3/libsupc++/nested_exception.cc
libstdc++.a new_handler.o i686,x86_64 libstdc++-v3/libsupc++/new_handler.cc
libstdc++.a new_op.o i686,x86_64 libstdc++-v3/libsupc++/new_op.cc
libstdc++.a new_opa.o i686,x86_64 libstdc++-v3/libsupc++/new_opa.cc
libstdc++.a new_opant.o i686,x86_64 libstdc++-v3/libsupc++/new_opant.cc
libstdc++.a new_opnt.o i686,x86_64 libstdc++-v3/libsupc++/new_opnt.cc
libstdc++.a new_opv.o i686,x86_64 libstdc++-v3/libsupc++/new_opv.cc
libstdc++.a new_opva.o i686,x86_64 libstdc++-v3/libsupc++/new_opva.cc
libstdc++.a new_opvant.o i686,x86_64 libstdc++-v3/libsupc++/new_opvant.cc
libstdc++.a new_opvnt.o i686,x86_64 libstdc++-v3/libsupc++/new_opvnt.cc
libstdc++.a numeric_members.o i686,x86_64 libstdc++-v3/config/locale/generic/numeric_members.cc
libstdc++.a numeric_members_cow.o i686,x86_64 libstdc++-v3/config/locale/generic/numeric_members.cc
libstdc++.a ostream-inst.o i686,x86_64 libstdc++-v3/src/c++11/ostream-inst.cc|libstdc++-v3/src/c++17/ostream-inst.cc
libstdc++.a parallel_settings.o i686,x86_64 libstdc++-v3/src/c++98/parallel_settings.cc
libstdc++.a pbase_type_info.o i686,x86_64 libstdc++-v3/libsupc++/pbase_type_info.cc
libstdc++.a placeholders.o i686,x86_64 libstdc++-v3/src/c++11/placeholders.cc
libstdc++.a pmem_type_info.o i686,x86_64 libstdc++-v3/libsupc++/pmem_type_info.cc
libstdc++.a pointer_type_info.o i686,x86_64 libstdc++-v3/libsupc++/pointer_type_info.cc
libstdc++.a pool_allocator.o i686,x86_64 libstdc++-v3/src/c++98/pool_allocator.cc
libstdc++.a pure.o i686,x86_64 libstdc++-v3/libsupc++/pure.cc
libstdc++.a random.o i686,x86_64 libstdc++-v3/src/c++11/random.cc
libstdc++.a regex.o i686,x86_64 libstdc++-v3/src/c++11/regex.cc
libstdc++.a shared_ptr.o i686,x86_64 libstdc++-v3/src/c++11/shared_ptr.cc
libstdc++.a si_class_type_info.o i686,x86_64 libstdc++-v3/libsupc++/si_class_type_info.cc
libstdc++.a snprintf_lite.o i686,x86_64 libstdc++-v3/src/c++11/snprintf_lite.cc
libstdc++.a sso_string.o i686,x86_64 libstdc++-v3/src/c++11/sso_string.cc
libstdc++.a sstream-inst.o i686,x86_64 libstdc++-v3/src/c++11/sstream-inst.cc|libstdc++-v3/src/c++20/sstream-inst.cc
libstdc++.a stdexcept.o i686,x86_64 libstdc++-v3/src/c++98/stdexcept.cc
libstdc++.a streambuf-inst.o i686,x86_64 libstdc++-v3/src/c++11/streambuf-inst.cc
libstdc++.a streambuf.o i686,x86_64 libstdc++-v3/src/c++98/streambuf.cc
libstdc++.a string-inst.o i686,x86_64 libstdc++-v3/src/c++11/string-inst.cc|libstdc++-v3/src/c++17/string-inst.cc
libstdc++.a string-io-inst.o i686,x86_64 libstdc++-v3/src/c++11/string-io-inst.cc
libstdc++.a strstream.o i686,x86_64 libstdc++-v3/src/c++98/strstream.cc
libstdc++.a system_error.o i686,x86_64 libstdc++-v3/src/c++11/system_error.cc
libstdc++.a thread.o i686,x86_64 libstdc++-v3/src/c++11/thread.cc
libstdc++.a time_members.o i686,x86_64 libstdc++-v3/config/locale/generic/time_members.cc
libstdc++.a tinfo.o i686,x86_64 libstdc++-v3/libsupc++/tinfo.cc
libstdc++.a tinfo2.o i686,x86_64 libstdc++-v3/libsupc++/tinfo2.cc
libstdc++.a tree.o i686,x86_64 libstdc++-v3/src/c++98/tree.cc
libstdc++.a valarray.o i686,x86_64 libstdc++-v3/src/c++98/valarray.cc
libstdc++.a vec.o i686,x86_64 libstdc++-v3/libsupc++/vec.cc
libstdc++.a vmi_class_type_info.o i686,x86_64 libstdc++-v3/libsupc++/vmi_class_type_info.cc
libstdc++.a vterminate.o i686,x86_64 libstdc++-v3/libsupc++/vterminate.cc
libstdc++.a wlocale-inst.o i686,x86_64 libstdc++-v3/src/c++11/wlocale-inst.cc
libstdc++.a wstring-inst.o i686,x86_64 libstdc++-v3/src/c++11/wstring-inst.cc
libstdc++.a wstring-io-inst.o i686,x86_64 libstdc++-v3/src/c++11/wstring-io-inst.cc
libgcc.a __gcc_bcmp.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a __main.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _absvdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _absvsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _addsub_dd.o i686,x86_64 libgcc/config/libbid/_addsub_dd.c
libgcc.a _addsub_sd.o i686,x86_64 libgcc/config/libbid/_addsub_sd.c
libgcc.a _addsub_td.o i686,x86_64 libgcc/config/libbid/_addsub_td.c
libgcc.a _addvdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _addvsi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ashldi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ashrdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _bswapdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _bswapsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _chkstk.o i686,x86_64 libgcc/config/i386/cygwin.S
libgcc.a _chkstk_ms.o i686,x86_64 libgcc/config/i386/cygwin.S
libgcc.a _clear_cache.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _clrsbdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _clrsbsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _clz.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _clzdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _clzsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _cmpdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ctors.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ctzdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ctzsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _dd_to_df.o i686,x86_64 libgcc/config/libbid/_dd_to_df.c
libgcc.a _dd_to_di.o i686,x86_64 libgcc/config/libbid/_dd_to_di.c
libgcc.a _dd_to_sd.o i686,x86_64 libgcc/config/libbid/_dd_to_sd.c
libgcc.a _dd_to_sf.o i686,x86_64 libgcc/config/libbid/_dd_to_sf.c
libgcc.a _dd_to_si.o i686,x86_64 libgcc/config/libbid/_dd_to_si.c
libgcc.a _dd_to_td.o i686,x86_64 libgcc/config/libbid/_dd_to_td.c
libgcc.a _dd_to_tf.o i686,x86_64 libgcc/config/libbid/_dd_to_tf.c
libgcc.a _dd_to_udi.o i686,x86_64 libgcc/config/libbid/_dd_to_udi.c
libgcc.a _dd_to_usi.o i686,x86_64 libgcc/config/libbid/_dd_to_usi.c
libgcc.a _dd_to_xf.o i686,x86_64 libgcc/config/libbid/_dd_to_xf.c
libgcc.a _df_to_dd.o i686,x86_64 libgcc/config/libbid/_df_to_dd.c
libgcc.a _df_to_sd.o i686,x86_64 libgcc/config/libbid/_df_to_sd.c
libgcc.a _df_to_td.o i686,x86_64 libgcc/config/libbid/_df_to_td.c
libgcc.a _di_to_dd.o i686,x86_64 libgcc/config/libbid/_di_to_dd.c
libgcc.a _di_to_sd.o i686,x86_64 libgcc/config/libbid/_di_to_sd.c
libgcc.a _di_to_td.o i686,x86_64 libgcc/config/libbid/_di_to_td.c
libgcc.a _div_dd.o i686,x86_64 libgcc/config/libbid/_div_dd.c
libgcc.a _div_sd.o i686,x86_64 libgcc/config/libbid/_div_sd.c
libgcc.a _div_td.o i686,x86_64 libgcc/config/libbid/_div_td.c
libgcc.a _divdc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _divdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _divhc3.o i686,x86_64 libgcc/config/i386/_divhc3.c|libgcc/libgcc2.c include/longlong.h
libgcc.a _divmoddi4.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _divsc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _divtc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _divxc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _eprintf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _eq_dd.o i686,x86_64 libgcc/config/libbid/_eq_dd.c
libgcc.a _eq_sd.o i686,x86_64 libgcc/config/libbid/_eq_sd.c
libgcc.a _eq_td.o i686,x86_64 libgcc/config/libbid/_eq_td.c
libgcc.a _ffsdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ffssi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixdfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixsfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunsdfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunsdfsi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunssfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunssfsi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunsxfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixunsxfsi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _fixxfdi.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatdidf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatdisf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatdixf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatundidf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatundisf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _floatundixf.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ge_dd.o i686,x86_64 libgcc/config/libbid/_ge_dd.c
libgcc.a _ge_sd.o i686,x86_64 libgcc/config/libbid/_ge_sd.c
libgcc.a _ge_td.o i686,x86_64 libgcc/config/libbid/_ge_td.c
libgcc.a _gt_dd.o i686,x86_64 libgcc/config/libbid/_gt_dd.c
libgcc.a _gt_sd.o i686,x86_64 libgcc/config/libbid/_gt_sd.c
libgcc.a _gt_td.o i686,x86_64 libgcc/config/libbid/_gt_td.c
libgcc.a _isinfd128.o i686,x86_64 libgcc/config/libbid/_isinfd128.c
libgcc.a _isinfd32.o i686,x86_64 libgcc/config/libbid/_isinfd32.c
libgcc.a _isinfd64.o i686,x86_64 libgcc/config/libbid/_isinfd64.c
libgcc.a _le_dd.o i686,x86_64 libgcc/config/libbid/_le_dd.c
libgcc.a _le_sd.o i686,x86_64 libgcc/config/libbid/_le_sd.c
libgcc.a _le_td.o i686,x86_64 libgcc/config/libbid/_le_td.c
libgcc.a _lshrdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _lt_dd.o i686,x86_64 libgcc/config/libbid/_lt_dd.c
libgcc.a _lt_sd.o i686,x86_64 libgcc/config/libbid/_lt_sd.c
libgcc.a _lt_td.o i686,x86_64 libgcc/config/libbid/_lt_td.c
libgcc.a _moddi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _mul_dd.o i686,x86_64 libgcc/config/libbid/_mul_dd.c
libgcc.a _mul_sd.o i686,x86_64 libgcc/config/libbid/_mul_sd.c
libgcc.a _mul_td.o i686,x86_64 libgcc/config/libbid/_mul_td.c
libgcc.a _muldc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _muldi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _mulhc3.o i686,x86_64 libgcc/config/i386/_mulhc3.c|libgcc/libgcc2.c include/longlong.h
libgcc.a _mulsc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _multc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _mulvdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _mulvsi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _mulxc3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ne_dd.o i686,x86_64 libgcc/config/libbid/_ne_dd.c
libgcc.a _ne_sd.o i686,x86_64 libgcc/config/libbid/_ne_sd.c
libgcc.a _ne_td.o i686,x86_64 libgcc/config/libbid/_ne_td.c
libgcc.a _negdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _negvdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _negvsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _paritydi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _paritysi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _popcount_tab.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _popcountdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _popcountsi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _powidf2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _powisf2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _powitf2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _powixf2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _sd_to_dd.o i686,x86_64 libgcc/config/libbid/_sd_to_dd.c
libgcc.a _sd_to_df.o i686,x86_64 libgcc/config/libbid/_sd_to_df.c
libgcc.a _sd_to_di.o i686,x86_64 libgcc/config/libbid/_sd_to_di.c
libgcc.a _sd_to_sf.o i686,x86_64 libgcc/config/libbid/_sd_to_sf.c
libgcc.a _sd_to_si.o i686,x86_64 libgcc/config/libbid/_sd_to_si.c
libgcc.a _sd_to_td.o i686,x86_64 libgcc/config/libbid/_sd_to_td.c
libgcc.a _sd_to_tf.o i686,x86_64 libgcc/config/libbid/_sd_to_tf.c
libgcc.a _sd_to_udi.o i686,x86_64 libgcc/config/libbid/_sd_to_udi.c
libgcc.a _sd_to_usi.o i686,x86_64 libgcc/config/libbid/_sd_to_usi.c
libgcc.a _sd_to_xf.o i686,x86_64 libgcc/config/libbid/_sd_to_xf.c
libgcc.a _sf_to_dd.o i686,x86_64 libgcc/config/libbid/_sf_to_dd.c
libgcc.a _sf_to_sd.o i686,x86_64 libgcc/config/libbid/_sf_to_sd.c
libgcc.a _sf_to_td.o i686,x86_64 libgcc/config/libbid/_sf_to_td.c
libgcc.a _si_to_dd.o i686,x86_64 libgcc/config/libbid/_si_to_dd.c
libgcc.a _si_to_sd.o i686,x86_64 libgcc/config/libbid/_si_to_sd.c
libgcc.a _si_to_td.o i686,x86_64 libgcc/config/libbid/_si_to_td.c
libgcc.a _subvdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _subvsi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _td_to_dd.o i686,x86_64 libgcc/config/libbid/_td_to_dd.c
libgcc.a _td_to_df.o i686,x86_64 libgcc/config/libbid/_td_to_df.c
libgcc.a _td_to_di.o i686,x86_64 libgcc/config/libbid/_td_to_di.c
libgcc.a _td_to_sd.o i686,x86_64 libgcc/config/libbid/_td_to_sd.c
libgcc.a _td_to_sf.o i686,x86_64 libgcc/config/libbid/_td_to_sf.c
libgcc.a _td_to_si.o i686,x86_64 libgcc/config/libbid/_td_to_si.c
libgcc.a _td_to_tf.o i686,x86_64 libgcc/config/libbid/_td_to_tf.c
libgcc.a _td_to_udi.o i686,x86_64 libgcc/config/libbid/_td_to_udi.c
libgcc.a _td_to_usi.o i686,x86_64 libgcc/config/libbid/_td_to_usi.c
libgcc.a _td_to_xf.o i686,x86_64 libgcc/config/libbid/_td_to_xf.c
libgcc.a _tf_to_dd.o i686,x86_64 libgcc/config/libbid/_tf_to_dd.c
libgcc.a _tf_to_sd.o i686,x86_64 libgcc/config/libbid/_tf_to_sd.c
libgcc.a _tf_to_td.o i686,x86_64 libgcc/config/libbid/_tf_to_td.c
libgcc.a _trampoline.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _ucmpdi2.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _udi_to_dd.o i686,x86_64 libgcc/config/libbid/_udi_to_dd.c
libgcc.a _udi_to_sd.o i686,x86_64 libgcc/config/libbid/_udi_to_sd.c
libgcc.a _udi_to_td.o i686,x86_64 libgcc/config/libbid/_udi_to_td.c
libgcc.a _udiv_w_sdiv.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _udivdi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _udivmoddi4.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _umoddi3.o i686,x86_64 libgcc/libgcc2.c include/longlong.h
libgcc.a _unord_dd.o i686,x86_64 libgcc/config/libbid/_unord_dd.c
libgcc.a _unord_sd.o i686,x86_64 libgcc/config/libbid/_unord_sd.c
libgcc.a _unord_td.o i686,x86_64 libgcc/config/libbid/_unord_td.c
libgcc.a _usi_to_dd.o i686,x86_64 libgcc/config/libbid/_usi_to_dd.c
libgcc.a _usi_to_sd.o i686,x86_64 libgcc/config/libbid/_usi_to_sd.c
libgcc.a _usi_to_td.o i686,x86_64 libgcc/config/libbid/_usi_to_td.c
libgcc.a _xf_to_dd.o i686,x86_64 libgcc/config/libbid/_xf_to_dd.c
libgcc.a _xf_to_sd.o i686,x86_64 libgcc/config/libbid/_xf_to_sd.c
libgcc.a _xf_to_td.o i686,x86_64 libgcc/config/libbid/_xf_to_td.c
libgcc.a addtf3.o i686,x86_64 libgcc/soft-fp/addtf3.c
libgcc.a bid128.o i686,x86_64 libgcc/config/libbid/bid128.c
libgcc.a bid128_add.o i686,x86_64 libgcc/config/libbid/bid128_add.c
libgcc.a bid128_compare.o i686,x86_64 libgcc/config/libbid/bid128_compare.c
libgcc.a bid128_div.o i686,x86_64 libgcc/config/libbid/bid128_div.c
libgcc.a bid128_fma.o i686,x86_64 libgcc/config/libbid/bid128_fma.c
libgcc.a bid128_mul.o i686,x86_64 libgcc/config/libbid/bid128_mul.c
libgcc.a bid128_noncomp.o i686,x86_64 libgcc/config/libbid/bid128_noncomp.c
libgcc.a bid128_to_int32.o i686,x86_64 libgcc/config/libbid/bid128_to_int32.c
libgcc.a bid128_to_int64.o i686,x86_64 libgcc/config/libbid/bid128_to_int64.c
libgcc.a bid128_to_uint32.o i686,x86_64 libgcc/config/libbid/bid128_to_uint32.c
libgcc.a bid128_to_uint64.o i686,x86_64 libgcc/config/libbid/bid128_to_uint64.c
libgcc.a bid32_to_bid128.o i686,x86_64 libgcc/config/libbid/bid32_to_bid128.c
libgcc.a bid32_to_bid64.o i686,x86_64 libgcc/config/libbid/bid32_to_bid64.c
libgcc.a bid64_add.o i686,x86_64 libgcc/config/libbid/bid64_add.c
libgcc.a bid64_compare.o i686,x86_64 libgcc/config/libbid/bid64_compare.c
libgcc.a bid64_div.o i686,x86_64 libgcc/config/libbid/bid64_div.c
libgcc.a bid64_mul.o i686,x86_64 libgcc/config/libbid/bid64_mul.c
libgcc.a bid64_noncomp.o i686,x86_64 libgcc/config/libbid/bid64_noncomp.c
libgcc.a bid64_to_bid128.o i686,x86_64 libgcc/config/libbid/bid64_to_bid128.c
libgcc.a bid64_to_int32.o i686,x86_64 libgcc/config/libbid/bid64_to_int32.c
libgcc.a bid64_to_int64.o i686,x86_64 libgcc/config/libbid/bid64_to_int64.c
libgcc.a bid64_to_uint32.o i686,x86_64 libgcc/config/libbid/bid64_to_uint32.c
libgcc.a bid64_to_uint64.o i686,x86_64 libgcc/config/libbid/bid64_to_uint64.c
libgcc.a bid_binarydecimal.o i686,x86_64 libgcc/config/libbid/bid_binarydecimal.c
libgcc.a bid_convert_data.o i686,x86_64 libgcc/config/libbid/bid_convert_data.c
libgcc.a bid_decimal_data.o i686,x86_64 libgcc/config/libbid/bid_decimal_data.c
libgcc.a bid_decimal_globals.o i686,x86_64 libgcc/config/libbid/bid_decimal_globals.c
libgcc.a bid_from_int.o i686,x86_64 libgcc/config/libbid/bid_from_int.c
libgcc.a bid_round.o i686,x86_64 libgcc/config/libbid/bid_round.c
libgcc.a cpuinfo.o i686,x86_64 libgcc/config/i386/cpuinfo.c
libgcc.a divtf3.o i686,x86_64 libgcc/soft-fp/divtf3.c
libgcc.a enable-execute-stack.o i686,x86_64 libgcc/config/i386/enable-execute-stack-mingw32.c
libgcc.a eqhf2.o i686,x86_64 libgcc/soft-fp/eqhf2.c
libgcc.a eqtf2.o i686,x86_64 libgcc/soft-fp/eqtf2.c
libgcc.a extenddftf2.o i686,x86_64 libgcc/soft-fp/extenddftf2.c
libgcc.a extendhfdf2.o i686,x86_64 libgcc/soft-fp/extendhfdf2.c
libgcc.a extendhfsf2.o i686,x86_64 libgcc/soft-fp/extendhfsf2.c
libgcc.a extendhftf2.o i686,x86_64 libgcc/soft-fp/extendhftf2.c
libgcc.a extendhfxf2.o i686,x86_64 libgcc/soft-fp/extendhfxf2.c
libgcc.a extendsfdf2.o i686,x86_64 libgcc/soft-fp/extendsfdf2.c
libgcc.a extendsftf2.o i686,x86_64 libgcc/soft-fp/extendsftf2.c
libgcc.a extendxftf2.o i686,x86_64 libgcc/soft-fp/extendxftf2.c
libgcc.a fixhfti.o x86_64 libgcc/soft-fp/fixhfti.c
libgcc.a fixtfdi.o i686,x86_64 libgcc/soft-fp/fixtfdi.c
libgcc.a fixtfsi.o i686,x86_64 libgcc/soft-fp/fixtfsi.c
libgcc.a fixtfti.o x86_64 libgcc/soft-fp/fixtfti.c
libgcc.a fixunshfti.o x86_64 libgcc/soft-fp/fixunshfti.c
libgcc.a fixunstfdi.o i686,x86_64 libgcc/soft-fp/fixunstfdi.c
libgcc.a fixunstfsi.o i686,x86_64 libgcc/soft-fp/fixunstfsi.c
libgcc.a fixunstfti.o x86_64 libgcc/soft-fp/fixunstfti.c
libgcc.a floatditf.o i686,x86_64 libgcc/soft-fp/floatditf.c
libgcc.a floatsitf.o i686,x86_64 libgcc/soft-fp/floatsitf.c
libgcc.a floattihf.o x86_64 libgcc/soft-fp/floattihf.c
libgcc.a floattitf.o x86_64 libgcc/soft-fp/floattitf.c
libgcc.a floatunditf.o i686,x86_64 libgcc/soft-fp/floatunditf.c
libgcc.a floatunsitf.o i686,x86_64 libgcc/soft-fp/floatunsitf.c
libgcc.a floatuntihf.o x86_64 libgcc/soft-fp/floatuntihf.c
libgcc.a floatuntitf.o x86_64 libgcc/soft-fp/floatuntitf.c
libgcc.a getf2.o i686,x86_64 libgcc/soft-fp/getf2.c
libgcc.a gthr-win32.o i686,x86_64 libgcc/config/i386/gthr-win32.c
libgcc.a letf2.o i686,x86_64 libgcc/soft-fp/letf2.c
libgcc.a multf3.o i686,x86_64 libgcc/soft-fp/multf3.c
libgcc.a negtf2.o i686,x86_64 libgcc/soft-fp/negtf2.c
libgcc.a sfp-exceptions.o i686,x86_64 libgcc/config/i386/sfp-exceptions.c
libgcc.a subtf3.o i686,x86_64 libgcc/soft-fp/subtf3.c
libgcc.a tf-signs.o i686 libgcc/config/i386/32/tf-signs.c
libgcc.a truncdfhf2.o i686,x86_64 libgcc/soft-fp/truncdfhf2.c
libgcc.a truncdfsf2.o i686,x86_64 libgcc/soft-fp/truncdfsf2.c
libgcc.a truncsfhf2.o i686,x86_64 libgcc/soft-fp/truncsfhf2.c
libgcc.a trunctfdf2.o i686,x86_64 libgcc/soft-fp/trunctfdf2.c
libgcc.a trunctfhf2.o i686,x86_64 libgcc/soft-fp/trunctfhf2.c
libgcc.a trunctfsf2.o i686,x86_64 libgcc/soft-fp/trunctfsf2.c
libgcc.a trunctfxf2.o i686,x86_64 libgcc/soft-fp/trunctfxf2.c
libgcc.a truncxfhf2.o i686,x86_64 libgcc/soft-fp/truncxfhf2.c
libgcc.a unordtf2.o i686,x86_64 libgcc/soft-fp/unordtf2.c
libgcc_eh.a emutls.o i686,x86_64 libgcc/emutls.c
libgcc_eh.a unwind-c.o i686,x86_64 libgcc/unwind-c.c
libgcc_eh.a unwind-dw2-fde.o i686 libgcc/unwind-dw2-fde.c
libgcc_eh.a unwind-dw2.o i686 libgcc/unwind-dw2.c
libgcc_eh.a unwind-seh.o x86_64 libgcc/unwind-seh.c
libgcc_eh.a unwind-sjlj.o i686,x86_64 libgcc/unwind-sjlj.c
- crtbegin.o i686,x86_64 libgcc/config/i386/cygming-crtbegin.c
- crtend.o i686,x86_64 libgcc/config/i386/cygming-crtend.c
"""

# Each row: a source file, what its header states (STATEMENTS, joined by
# commas where it states several), the notices it asks to go with a binary
# copy (NOTICES, or -), then after "|" its copyright lines as it gives
# them, joined by "; ".
SOURCES = """
include/longlong.h glibc - | 1991-2022 Free Software Foundation, Inc.
libgcc/config/i386/32/tf-signs.c runtime - | 2008-2022 Free Software Foundation, Inc.
libgcc/config/i386/_divhc3.c none - |
libgcc/config/i386/_mulhc3.c none - |
libgcc/config/i386/cpuinfo.c runtime - | 2012-2022 Free Software Foundation, Inc.
libgcc/config/i386/cygming-crtbegin.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/i386/cygming-crtend.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/i386/cygwin.S runtime - | 1996-2022 Free Software Foundation, Inc.
libgcc/config/i386/enable-execute-stack-mingw32.c runtime - | 2011-2022 Free Software Foundation, Inc.
libgcc/config/i386/gthr-win32.c runtime - | 1999-2022 Free Software Foundation, Inc.
libgcc/config/i386/gthr-win32.h runtime - | 1999-2022 Free Software Foundation, Inc.
libgcc/config/i386/sfp-exceptions.c runtime - | 2012-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_addsub_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_addsub_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_addsub_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_df.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_di.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_sf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_si.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_tf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_udi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_usi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_dd_to_xf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_df_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_df_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_df_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_di_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_di_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_di_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_div_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_div_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_div_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_eq_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_eq_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_eq_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ge_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ge_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ge_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_gt_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_gt_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_gt_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_isinfd128.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_isinfd32.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_isinfd64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_le_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_le_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_le_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_lt_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_lt_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_lt_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_mul_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_mul_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_mul_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ne_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ne_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_ne_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_df.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_di.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_sf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_si.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_tf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_udi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_usi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sd_to_xf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sf_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sf_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_sf_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_si_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_si_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_si_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_df.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_di.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_sf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_si.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_tf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_udi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_usi.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_td_to_xf.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_tf_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_tf_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_tf_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_udi_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_udi_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_udi_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_unord_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_unord_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_unord_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_usi_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_usi_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_usi_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_xf_to_dd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_xf_to_sd.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/_xf_to_td.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_add.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_compare.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_div.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_fma.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_mul.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_noncomp.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_to_int32.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_to_int64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_to_uint32.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid128_to_uint64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid32_to_bid128.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid32_to_bid64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_add.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_compare.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_div.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_mul.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_noncomp.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_to_bid128.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_to_int32.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_to_int64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_to_uint32.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid64_to_uint64.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_binarydecimal.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_convert_data.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_decimal_data.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_decimal_globals.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_from_int.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/config/libbid/bid_round.c runtime - | 2007-2022 Free Software Foundation, Inc.
libgcc/emutls.c runtime - | 2006-2022 Free Software Foundation, Inc.
libgcc/libgcc2.c runtime - | 1989-2022 Free Software Foundation, Inc.
libgcc/soft-fp/addtf3.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/divtf3.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/eqhf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/eqtf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/extenddftf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/extendhfdf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/extendhfsf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/extendhftf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/extendhfxf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/extendsfdf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/extendsftf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/extendxftf2.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixhfti.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixtfdi.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixtfsi.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixtfti.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixunshfti.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixunstfdi.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixunstfsi.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/fixunstfti.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatditf.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatsitf.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floattihf.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floattitf.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatunditf.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatunsitf.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatuntihf.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/floatuntitf.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/getf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/letf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/multf3.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/negtf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/subtf3.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/truncdfhf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/truncdfsf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/truncsfhf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/trunctfdf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/trunctfhf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/trunctfsf2.c glibc - | 1997-2019 Free Software Foundation, Inc.
libgcc/soft-fp/trunctfxf2.c glibc - | 2007-2019 Free Software Foundation, Inc.
libgcc/soft-fp/truncxfhf2.c glibc - | 2021 Free Software Foundation, Inc.
libgcc/soft-fp/unordtf2.c glibc - | 2006-2019 Free Software Foundation, Inc.
libgcc/unwind-c.c runtime - | 2002-2022 Free Software Foundation, Inc.
libgcc/unwind-dw2-fde.c runtime - | 1997-2022 Free Software Foundation, Inc.
libgcc/unwind-dw2.c runtime - | 1997-2022 Free Software Foundation, Inc.
libgcc/unwind-seh.c runtime - | 2010-2022 Free Software Foundation, Inc.
libgcc/unwind-sjlj.c runtime - | 1997-2022 Free Software Foundation, Inc.
libiberty/cp-demangle.c libiberty - | 2003-2022 Free Software Foundation, Inc.
libstdc++-v3/config/cpu/generic/atomicity_builtins/atomicity.h runtime - | 2006-2022 Free Software Foundation, Inc.
libstdc++-v3/config/io/basic_file_stdio.cc runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/c_locale.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/codecvt_members.cc runtime - | 2002-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/collate_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/ctype_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/messages_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/monetary_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/numeric_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/locale/generic/time_members.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/config/os/mingw32-w64/ctype_configure_char.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/config/os/mingw32-w64/ctype_inline.h runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/alloc_traits.h runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/allocated_ptr.h runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/allocator.h runtime,SGI SGI-1996-1997 | 2001-2022 Free Software Foundation, Inc.; 1996-1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/basic_ios.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/basic_string.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/basic_string.tcc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/c++config runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/char_traits.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/codecvt.h runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/deque.tcc runtime,HP,SGI HP-1994 SGI-1997 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/fs_ops.h runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/fs_path.h runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/invoke.h runtime - | 2016-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/ios_base.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/list.tcc runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/locale_classes.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/locale_classes.tcc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/locale_conv.h runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/locale_facets.h runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/move.h runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/new_allocator.h runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/predefined_ops.h runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex.h runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex.tcc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_automaton.h runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_automaton.tcc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_compiler.h runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_compiler.tcc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_constants.h runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_error.h runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_executor.h runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_executor.tcc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_scanner.h runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/regex_scanner.tcc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/shared_ptr.h runtime,boost - | 2007-2022 Free Software Foundation, Inc.; 2001, 2002, 2003 Peter Dimov and Multi Media Ltd.; 1998, 1999 Greg Colvin and Beman Dawes.; 2001, 2002, 2003 Peter Dimov; 2002 Peter Dimov
libstdc++-v3/include/bits/shared_ptr_base.h runtime,boost - | 2007-2022 Free Software Foundation, Inc.; 2001, 2002, 2003 Peter Dimov and Multi Media Ltd.; 1998, 1999 Greg Colvin and Beman Dawes.; 2001, 2002, 2003 Peter Dimov; 2002 Peter Dimov
libstdc++-v3/include/bits/std_function.h runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/stl_algo.h runtime,HP,SGI HP-1994 SGI-1996-only | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_algobase.h runtime,HP,SGI HP-1994 SGI-1996-1998 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996-1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_construct.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_deque.h runtime,HP,SGI HP-1994 SGI-1997 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_function.h runtime,HP,SGI HP-1994 SGI-1996-1998 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996-1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_heap.h runtime,HP,SGI HP-1994 SGI-1997 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_iterator.h runtime,HP,SGI HP-1994 SGI-1996-1998 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996-1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_iterator_base_funcs.h runtime,HP,SGI HP-1994 SGI-1996-1998 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996-1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_list.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_map.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_pair.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_stack.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_tree.h runtime,HP,SGI SGI-1996 HP-1994 | 2001-2022 Free Software Foundation, Inc.; 1996,1997 Silicon Graphics Computer Systems, Inc.; 1994 Hewlett-Packard Company
libstdc++-v3/include/bits/stl_uninitialized.h runtime,HP,SGI HP-1994 SGI-1996 | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/stl_vector.h runtime,HP,SGI HP-1994 SGI-1996-only-this | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/bits/unique_ptr.h runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/include/bits/vector.tcc runtime,HP,SGI HP-1994 SGI-1996-only-this | 2001-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/ext/aligned_buffer.h runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/ext/alloc_traits.h runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/include/ext/atomicity.h runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/bitset runtime,SGI SGI-1998 | 2001-2022 Free Software Foundation, Inc.; 1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/include/std/iostream runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/istream runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/ostream runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/sstream runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/streambuf runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/string_view runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/system_error runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/include/std/tuple runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/array_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/atexit_arm.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/atexit_thread.cc runtime - | 2012-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/bad_alloc.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/bad_array_length.cc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/bad_array_new.cc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/bad_cast.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/bad_typeid.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/class_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_op.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opa.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opant.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opnt.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_ops.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opsa.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opv.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opva.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opvant.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opvnt.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opvs.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/del_opvsa.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/dyncast.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_alloc.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_arm.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_aux_runtime.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_call.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_catch.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_exception.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_globals.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_personality.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_ptr.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_term_handler.cc runtime - | 2002-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_terminate.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_throw.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_tm.cc runtime - | 2009-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_type.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/eh_unex_handler.cc runtime - | 2002-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/enum_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/function_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/fundamental_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/guard.cc runtime - | 2002-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/guard_error.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/hash_bytes.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/nested_exception.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_handler.cc runtime - | 1996-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_op.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opa.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opant.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opnt.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opv.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opva.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opvant.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/new_opvnt.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/pbase_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/pmem_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/pointer_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/pure.cc runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/si_class_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/tinfo.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/tinfo2.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/vec.cc runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/vmi_class_type_info.cc runtime - | 1994-2022 Free Software Foundation, Inc.
libstdc++-v3/libsupc++/vterminate.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/chrono.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/codecvt.cc runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/compatibility-atomic-c++0x.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/compatibility-c++0x.cc runtime - | 2009-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/compatibility-chrono.cc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/compatibility-condvar.cc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/compatibility-thread-c++0x.cc runtime - | 2009-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/condition_variable.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-fstream-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-locale_init.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-shim_facets.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-sstream-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-stdexcept.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-string-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-string-io-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-wstring-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cow-wstring-io-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/ctype.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-hash_tr1.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-ios_failure.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-locale-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-shim_facets.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-stdexcept.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/cxx11-wlocale-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/debug.cc runtime - | 2003-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/ext11-inst.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/fstream-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/functexcept.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/functional.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/futex.cc runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/future.cc runtime - | 2009-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/hash_c++0x.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/hashtable_c++0x.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/ios-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/ios.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/iostream-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/istream-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/limits.cc runtime - | 1999-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/locale-inst.cc runtime - | 1999-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/mutex.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/ostream-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/placeholders.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/random.cc runtime - | 2012-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/regex.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/shared_ptr.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/snprintf_lite.cc runtime - | 2013-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/sso_string.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/sstream-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/streambuf-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/string-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/string-io-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/system_error.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/thread.cc runtime - | 2008-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/wlocale-inst.cc runtime - | 1999-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/wstring-inst.cc runtime - | 1999-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++11/wstring-io-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/cow-fs_dir.cc runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/cow-fs_ops.cc runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/cow-fs_path.cc runtime - | 2015-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/cow-string-inst.cc runtime - | 2019-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/fast_float/fast_float.h fast_float fast_float | 2021 The fast_float authors
libstdc++-v3/src/c++17/floating_from_chars.cc runtime - | 2020-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/floating_to_chars.cc runtime - | 2020-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/fs_dir.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/fs_ops.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/fs_path.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/memory_resource.cc runtime - | 2018-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/ostream-inst.cc runtime - | 2019-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++17/ryu/common.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/d2fixed.c ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/d2fixed_full_table.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/d2s.c ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/d2s_full_table.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/d2s_intrinsics.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/digit_table.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/f2s.c ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/f2s_intrinsics.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/generic_128.c ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/generic_128.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/ryu/ryu_generic_128.h ryu ryu | 2018 Ulf Adams
libstdc++-v3/src/c++17/string-inst.cc runtime - | 2019-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++20/sstream-inst.cc runtime - | 2020-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/allocator-inst.cc runtime - | 1999-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/bitmap_allocator.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/codecvt.cc runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/compatibility-debug_list-2.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/compatibility-debug_list.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/compatibility.cc runtime - | 2005-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/complex_io.cc runtime - | 2000-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/concept-inst.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/cow-istream-string.cc runtime - | 2014-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/ext-inst.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/globals_io.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/hash_tr1.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/hashtable_tr1.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/ios_failure.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/ios_init.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/ios_locale.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/istream-string.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/istream.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/list-aux-2.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/list-aux.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/list.cc runtime,HP,SGI HP-1994 SGI-1996 | 2003-2022 Free Software Foundation, Inc.; 1994 Hewlett-Packard Company; 1996,1997 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/src/c++98/list_associated-2.cc runtime - | 2011-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/list_associated.cc runtime - | 2010-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/locale.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/locale_facets.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/locale_init.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/localename.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/math_stubs_float.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/math_stubs_long_double.cc runtime - | 2001-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/misc-inst.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/mt_allocator.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/parallel_settings.cc runtime - | 2007-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/pool_allocator.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/stdexcept.cc runtime - | 1997-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/streambuf.cc runtime - | 2004-2022 Free Software Foundation, Inc.
libstdc++-v3/src/c++98/strstream.cc runtime,SGI SGI-1998 | 2001-2022 Free Software Foundation, Inc.; 1998 Silicon Graphics Computer Systems, Inc.
libstdc++-v3/src/c++98/tree.cc runtime,HP,SGI SGI-1996 HP-1994 | 2003-2022 Free Software Foundation, Inc.; 1996,1997 Silicon Graphics Computer Systems, Inc.; 1994 Hewlett-Packard Company
libstdc++-v3/src/c++98/valarray.cc runtime - | 2001-2022 Free Software Foundation, Inc.
"""
