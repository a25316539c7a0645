# bash completion for quillery-cli                                  -*- shell-script -*-
# Installed where bash-completion looks (/usr/share/bash-completion/completions); from a build,
# load it with: source resources/completions/quillery-cli.bash

_quillery_cli()
{
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    local commands="text lines containing not-containing numbers between sets"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case " $commands " in
        *" ${words[i]} "*) command=${words[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
    --source)
        COMPREPLY=($(compgen -W "embedded auto office" -- "$cur"))
        return ;;
    --format)
        if [[ $command == text ]]; then
            COMPREPLY=($(compgen -W "plain jsonl" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "plain text comma csv jsonl" -- "$cur"))
        fi
        return ;;
    --form)
        COMPREPLY=($(compgen -W "text lines" -- "$cur"))
        return ;;
    --files-from | -o | --output)
        COMPREPLY=($(compgen -f -- "$cur"))
        return ;;
    --include | -j | --jobs | --text)
        return ;;
    esac

    if [[ $cur == -* ]]; then
        local options="-h --help --source --files-from -0 --include -o --output -j --jobs -q --quiet"
        case $command in
        text) options+=" --format --json --form" ;;
        *)
            options+=" --source-column --keep-duplicates --format --null --bom -l --files-with-matches -c --count"
            case $command in
            containing | not-containing) options+=" -E --regex --case-sensitive" ;;
            sets) options+=" -E --regex --case-sensitive --text --paragraphs" ;;
            esac ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # Documents and folders.
    COMPREPLY=($(compgen -f -- "$cur"))
    compopt -o filenames 2>/dev/null
} &&
    complete -F _quillery_cli quillery-cli
