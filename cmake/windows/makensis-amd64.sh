#!/bin/sh
# makensis, building a 64-bit installer: the stub is chosen before the script is read.
exec makensis "-XTarget amd64-unicode" "$@"
