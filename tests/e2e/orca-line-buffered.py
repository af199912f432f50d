# Runs Orca as /usr/bin/orca would, with its --debug-file=FILE written a line
# at a time: Orca opens it block-buffered, so a reader of the file would see
# what it speaks only much later. The interpreter is the one Orca names.
import builtins
import runpy
import sys

orca = sys.argv[1]
debug_file = next(a.split("=", 1)[1] for a in sys.argv[2:] if a.startswith("--debug-file="))
plain_open = builtins.open


def line_buffered_debug_file(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_debug_file
sys.argv = sys.argv[1:]
runpy.run_path(orca, run_name="__main__")
