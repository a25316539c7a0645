#!/bin/sh
# Makes tests/data/sxw-reference/documents: every document of the OpenDocument reference (its
# constructed cases and those found in real documents) saved by the office suite as an
# OpenOffice.org 1.x Writer document, its template as a 1.x template, and a hand-made 1.x
# spreadsheet. The suite still reads that format but no longer offers to save it: a profile of our
# own gives its 1.x filters back the export flag they lost, so the files are the suite's own
# export. The expected texts are checked by hand against the suite's text of each file
# (build/bin/bench_compare), as the README says.
#
# usage: bench/sxw_reference.sh REFERENCE   (the OpenDocument reference folder)
set -eu
reference=$1
out=$(cd "$(dirname "$0")/.." && pwd)/tests/data/sxw-reference/documents
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/profile/user" "$out"
cat >"$work/profile/user/registrymodifications.xcu" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.TypeDetection.Filter/Filters/org.openoffice.TypeDetection.Filter:Filter['StarOffice XML (Writer)']"><prop oor:name="Flags" oor:op="fuse"><value>IMPORT EXPORT TEMPLATE OWN ALIEN PREFERRED ENCRYPTION EXOTIC</value></prop></item>
<item oor:path="/org.openoffice.TypeDetection.Filter/Filters/org.openoffice.TypeDetection.Filter:Filter['writer_StarOffice_XML_Writer_Template']"><prop oor:name="Flags" oor:op="fuse"><value>IMPORT EXPORT TEMPLATE TEMPLATEPATH OWN ALIEN ENCRYPTION</value></prop></item>
</oor:items>
EOF
suite() {
    soffice -env:UserInstallation="file://$work/profile" --headless "$@" >/dev/null 2>&1
}
suite --convert-to 'sxw:StarOffice XML (Writer)' --outdir "$out" \
    "$reference"/documents/*.odt "$reference"/real-world/documents/*.odt
suite --convert-to 'stw:writer_StarOffice_XML_Writer_Template' --outdir "$out" "$reference/containers/template.ott"
# The case of no-break and other spaces is named by what it holds.
for spaces in "$out"/nbsp_*_spaces.sxw; do
  [ "$spaces" = "$out/nbsp_and_other_spaces.sxw" ] || mv "$spaces" "$out/nbsp_and_other_spaces.sxw"
done

# A 1.x spreadsheet, as small as the format allows.
python3 - "$out/spreadsheet.sxc" <<'EOF'
import sys, zipfile
office = 'xmlns:office="http://openoffice.org/2000/office" xmlns:table="http://openoffice.org/2000/table"'
with zipfile.ZipFile(sys.argv[1], 'w') as package:
    package.writestr('mimetype', 'application/vnd.sun.xml.calc')
    package.writestr('content.xml', '<?xml version="1.0" encoding="UTF-8"?><office:document-content ' + office +
                     ' office:class="spreadsheet"><office:body><table:table table:name="Sheet1"/></office:body>'
                     '</office:document-content>')
EOF
