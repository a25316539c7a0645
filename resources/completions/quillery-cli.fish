# fish completion for quillery-cli, installed in fish's vendor completions folder
# (/usr/share/fish/vendor_completions.d); from a build: source resources/completions/quillery-cli.fish

set -l commands text lines containing not-containing numbers between sets
set -l extract lines containing not-containing numbers between sets
set -l search containing not-containing sets

complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a text -d "Each document's whole text"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a lines -d "Every non-empty line"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a containing -d "Lines that contain TEXT"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a not-containing -d "Lines that do not contain TEXT"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a numbers -d "The lines numbered in LIST"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a between -d "Pieces between START and END"
complete -c quillery-cli -f -n "not __fish_seen_subcommand_from $commands" -a sets -d "Lines containing a --text of the set"
complete -c quillery-cli -n "not __fish_seen_subcommand_from $commands" -l version -d "Show the version"

# Every command.
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -s h -l help -d "Show help on the command"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -l source -x -a "embedded auto office" -d "Where text comes from"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -l files-from -r -F -d "Read more documents from a list file"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -o 0 -d "The list file's paths are separated by NUL"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -l include -x -d "Walk folders for names matching GLOB"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -s o -l output -r -F -d "Write to a file"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -s j -l jobs -x -d "Read this many documents at once"
complete -c quillery-cli -n "__fish_seen_subcommand_from $commands" -s q -l quiet -d "Show no progress line"

# The text command.
complete -c quillery-cli -n "__fish_seen_subcommand_from text" -l format -x -a "plain jsonl" -d "Output format"
complete -c quillery-cli -n "__fish_seen_subcommand_from text" -l json -d "The same as --format jsonl"
complete -c quillery-cli -n "__fish_seen_subcommand_from text" -l form -x -a "text lines" -d "Text form"

# The extraction commands.
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -l source-column -d "Put each result's document path before it"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -l keep-duplicates -d "Keep a result that was given already"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -l format -x -a "plain text comma csv jsonl" -d "Output format"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -l null -d "End each result with NUL"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -l bom -d "Start csv with the UTF-8 byte-order mark"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -s l -l files-with-matches -d "Print each document that gives a result"
complete -c quillery-cli -n "__fish_seen_subcommand_from $extract" -s c -l count -d "Print each document with its number of results"
complete -c quillery-cli -n "__fish_seen_subcommand_from $search" -s E -l regex -d "The text is a regular expression"
complete -c quillery-cli -n "__fish_seen_subcommand_from $search" -l case-sensitive -d "Letter case counts"
complete -c quillery-cli -n "__fish_seen_subcommand_from sets" -l text -x -d "An entry of the text set"
complete -c quillery-cli -n "__fish_seen_subcommand_from sets" -l paragraphs -d "Test paragraphs instead of lines"
