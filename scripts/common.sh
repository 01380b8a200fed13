# shellcheck shell=bash
# What the other scripts share. They may be started from any folder.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing_packages() {
    local package
    sed 's/#.*//' "$root/scripts/packages.txt" | while read -r package; do
        if [[ -n $package && $(dpkg-query -W -f ' ${db:Status-Status}' "$package" 2>/dev/null) != *" installed"* ]]; then
            echo "$package"
        fi
    done
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: see to it yourself that what scripts/packages.txt names is installed." >&2
        return
    fi

    local missing
    mapfile -t missing < <(missing_packages)
    if ((${#missing[@]} == 0)); then
        return
    fi

    echo "Installing these Debian packages: ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "That takes root or sudo. As root, run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        apt=(sudo "${apt[@]}")
    fi
    # One unreachable source fails the update, though it may hold nothing that we need.
    "${apt[@]}" update || echo "Going on with the package lists at hand." >&2
    "${apt[@]}" install --yes --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: sets up, then builds the targets, or everything when none is named.
build() {
    local preset=$1
    shift
    install_packages
    cmake -S "$root" --preset "$preset" --log-level=WARNING
    cmake --build "$root/build/$preset" --target "${@:-all}"
}
