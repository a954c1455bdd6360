// SPDX-License-Identifier: MIT
// Compiled only so that CMake builds the precompiled headers of cmake/BuildSpeed.cmake;
// the headers themselves come in through the compiler's -include.
