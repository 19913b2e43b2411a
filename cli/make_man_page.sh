#!/bin/sh
# Writes the man page of the tool or of one of its subcommands from its --help
# (troff; the package build compresses it):
#   make_man_page.sh TOOL VERSION OUTPUT NAME-LINE [SUBCOMMAND [SECTIONS.h2m]]
# A subcommand's page is titled solventsuite-<subcommand>; SECTIONS.h2m adds
# sections in help2man's include format.
set -eu
tool=$1 version=$2 output=$3 name=$4 subcommand=${5:-} sections=${6:-}
program=$tool
title=SOLVENTSUITE
if [ -n "$subcommand" ]; then
  program="$tool $subcommand"
  title=SOLVENTSUITE-$(echo "$subcommand" | tr '[:lower:]' '[:upper:]')
fi
help2man --no-info --no-discard-stderr --section=1 --version-string="$version" --name="$name" \
  ${sections:+--include="$sections"} --output="$output.tmp" "$program"
# A subcommand's page is named as whatis and lintian expect: "solventsuite-boilmix \- ...".
sed -e "s/^\.TH SOLVENTSUITE /.TH $title /" \
    -e "/^\.SH NAME/{n;s/^solventsuite $subcommand /solventsuite-$subcommand /;}" "$output.tmp" > "$output"
rm -f "$output.tmp"
