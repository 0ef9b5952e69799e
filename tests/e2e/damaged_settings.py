#!/usr/bin/env python3
"""Writes a settings file whose user name holds bytes that are not UTF-8, or
checks after the run that a settings change kept it byte for byte beside the
new settings: damaged_settings.py write|check FOLDER"""
import json
import pathlib
import sys

DAMAGED = b'{"ui":{"language":"hr","appearance":"dark"},"user":{"name":"Ana \xff\xfe Kos"}}'

mode, folder = sys.argv[1], pathlib.Path(sys.argv[2])
settings = folder / 'settings.json'
if mode == 'write':
    folder.mkdir(parents=True, exist_ok=True)
    settings.write_bytes(DAMAGED)
    sys.exit(0)
kept = folder / 'settings.unreadable.json'
if not kept.exists() or kept.read_bytes() != DAMAGED:
    sys.exit('the unreadable settings file was not kept byte for byte as settings.unreadable.json')
written = json.loads(settings.read_text(encoding='utf-8'))
if written.get('ui', {}).get('appearance') != 'dark':
    sys.exit('the change did not reach the new settings file: %r' % written)
